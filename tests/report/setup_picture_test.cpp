// The report's picture of the set-up: a PNG that libpng reads back, of the
// program's fourth picture stretched to 4:3 in the projector's colours, and
// the zlib stream under it, read back by zlib for data of every shape.
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "display/palette.h"
#include "host/pictures/png_image.h"
#include "host/report/palette_png.h"
#include "host/report/setup_picture.h"
#include "tests/support/golden.h"
#include "tests/support/headless_run.h"

namespace {

// Checks the report's own PNG writer against outside readers: zlib unpacks its streams, and the
// finished picture is decoded and compared pixel by pixel with a stored screen. `inflated` gives
// zlib one byte more than the data needs, so a stream that unpacks one byte too long shows up as a
// difference, and empty data still has a real buffer. `decoded` goes through a file because the
// reader takes a path, and `colourNumberOf` turns a screen pixel back into its palette number.
std::vector<std::uint8_t> inflated(const std::vector<std::uint8_t>& stream, std::size_t size) {
    std::vector<std::uint8_t> out(size + 1);
    uLongf length = static_cast<uLongf>(out.size());
    const int status = uncompress(out.data(), &length, stream.data(), static_cast<uLong>(stream.size()));
    EXPECT_EQ(status, Z_OK);
    out.resize(length);
    return out;
}

TEST(PalettePng, ZlibReadsBackEveryKindOfData) {
    std::mt19937 random(31337);
    // The short cases are below deflate's shortest match of three bytes; the zeros are one run far
    // beyond its longest, 258.
    std::vector<std::vector<std::uint8_t>> cases = {{}, {7}, {1, 2}, std::vector<std::uint8_t>(100000, 0)};
    std::vector<std::uint8_t> noise(70000), rows;
    for (auto& byte : noise) byte = static_cast<std::uint8_t>(random());
    cases.push_back(noise);
    // Rows that repeat at distances near the window's end, runs longer than a match.
    for (int row = 0; row < 400; ++row)
        for (int x = 0; x < 321; ++x) rows.push_back(static_cast<std::uint8_t>((row / 3 + x / 40) % 5));
    // Each row is 321 bytes in steps of 40, and three rows running are alike, so matches lie 321
    // bytes back; the whole pattern returns after 15 rows.
    cases.push_back(rows);
    // Noise that comes again a whole window later, and just inside it.
    std::vector<std::uint8_t> far(noise.begin(), noise.begin() + 32767);
    // The copy starts at index 32767, so each of its bytes has its twin 32767 back, one short of
    // deflate's farthest distance. It is taken from `noise`, as inserting a vector's own range
    // into itself is not allowed.
    far.insert(far.end(), noise.begin(), noise.begin() + 5000);
    cases.push_back(far);
    for (const auto& data : cases) EXPECT_EQ(inflated(host::zlibStream(data), data.size()), data) << data.size();
}

host::RgbImage decoded(const std::vector<std::uint8_t>& png, const std::string& name) {
    const std::string path = testing_support::freshTempDir(name) + "/picture.png";
    // The unnamed stream closes at the end of this statement, so the file is complete before it is
    // read back.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    host::RgbImage image;
    EXPECT_TRUE(testing_support::readPicture(path, image));
    return image;
}

// Returns the lowest matching palette number, or -1 for a colour outside the sixteen, which the
// caller must rule out before using it as an index.
int colourNumberOf(const host::RgbImage& image, int x, int y) {
    const auto* p = &image.rgb[3 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                                    static_cast<std::size_t>(x))];
    for (int c = 0; c < 16; ++c) {
        const auto& rgb = display::kPalette[static_cast<std::size_t>(c)];
        if (rgb.r == p[0] && rgb.g == p[1] && rgb.b == p[2]) return c;
    }
    return -1;
}

TEST(SetupPicture, IsTheFourthPictureAt4To3InTheProjectorsColoursInAFewKilobytes) {
    const auto& png = host::setupPicturePng();
    EXPECT_LT(png.size(), 8000U) << "a few kilobytes";
    // In a PNG the bit depth is byte 24 and the colour type byte 25, after the signature, the
    // header chunk's length and name, and the two sizes.
    EXPECT_EQ(png[25], 3) << "a palette picture";
    EXPECT_EQ(png[24], 4) << "four bits a pixel";
    const auto image = decoded(png, "setup-picture");
    ASSERT_EQ(image.width, host::kSetupPictureWidth);
    ASSERT_EQ(image.height, host::kSetupPictureHeight);
    host::RgbImage screen;
    ASSERT_TRUE(
        testing_support::readPicture(std::string(ST_TEST_SOURCE_DIR) + "/scenes_data/expected/picture-4.png", screen));
    int differing = 0;
    for (int y = 0; y < image.height; ++y) {
        // Takes the screen row under the middle of the output row. With a height of 480, rows 0, 1
        // and 2 come from 0, 1 and 1, and row 479 from 349, the last of the 350.
        const int row = (2 * y + 1) * 350 / (2 * image.height);
        for (int x = 0; x < image.width; ++x) {
            const int colour = colourNumberOf(screen, x, row);
            ASSERT_GE(colour, 0);
            const auto& expected = display::kProjectorPalette[static_cast<std::size_t>(colour)];
            const auto* p = &image.rgb[3 * (static_cast<std::size_t>(y) * 640 + static_cast<std::size_t>(x))];
            // Mismatches are counted and checked once after the loops, so a wrong picture gives
            // one failure instead of one for each pixel.
            differing += p[0] != expected.r || p[1] != expected.g || p[2] != expected.b;
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(host::setupPictureAddress().rfind("data:image/png;base64,iVBORw0KGgo", 0), 0U);
}

}  // namespace

// The pictures --shots and --screenshot write: palette PNGs of four bits for
// the raw screen, decoded the same pixels as before; and the shots' index,
// whole after the run is killed at any moment.
#include <gtest/gtest.h>

#include <signal.h>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "display/palette.h"
#include "host/pictures/picture_shape.h"
#include "host/pictures/png_image.h"
#include "host/pictures/screen_picture_file.h"
#include "host/pictures/shots_folder.h"
#include "tests/host/program_process.h"
#include "tests/support/golden.h"
#include "tests/support/headless_run.h"

namespace {

namespace fs = std::filesystem;
using testing_support::freshTempDir;
using testing_support::readFile;

struct PngHeader {
    int bitDepth = -1;
    int colourType = -1;
};

// The bit depth and colour type of the IHDR chunk, which comes first.
PngHeader headerOf(const std::string& path) {
    const std::string bytes = readFile(path);
    if (bytes.size() < 26 || bytes.compare(12, 4, "IHDR") != 0) return {};
    return {static_cast<unsigned char>(bytes[24]), static_cast<unsigned char>(bytes[25])};
}

constexpr int kPaletteType = 3;  // PNG_COLOR_TYPE_PALETTE
constexpr int kRgbType = 2;      // PNG_COLOR_TYPE_RGB

// Every colour number, in stripes, with the bits above the fourth set on some
// pixels (the picture shows colour & 15).
display::Framebuffer everyColour() {
    display::Framebuffer framebuffer{};
    for (std::size_t i = 0; i < framebuffer.size(); ++i)
        framebuffer[i] = static_cast<std::uint8_t>((i / 7) % 16 + ((i % 11 == 0) ? 0x30 : 0));
    return framebuffer;
}

struct PaletteCase {
    const char* name;
    const display::Palette* palette;
};

class ScreenPictureFile : public ::testing::TestWithParam<PaletteCase> {};

TEST_P(ScreenPictureFile, TheRawScreenIsAFourBitPaletteOfTheSamePixels) {
    const auto path = freshTempDir("picture") + "/raw.png";
    const auto framebuffer = everyColour();
    ASSERT_FALSE(host::writeScreenPicture(path, framebuffer, host::PictureShape::raw, *GetParam().palette));
    EXPECT_EQ(headerOf(path).colourType, kPaletteType);
    EXPECT_EQ(headerOf(path).bitDepth, 4);
    host::RgbImage decoded;
    ASSERT_TRUE(testing_support::readPicture(path, decoded));
    const auto expected = host::screenPicture(framebuffer, host::PictureShape::raw, *GetParam().palette);
    EXPECT_EQ(testing_support::pictureDifferences(expected, decoded), "no pixel differs");
}

TEST_P(ScreenPictureFile, TheSmoothedFourByThreePictureStaysRgb) {
    const auto path = freshTempDir("picture") + "/aspect.png";
    const auto framebuffer = everyColour();
    ASSERT_FALSE(host::writeScreenPicture(path, framebuffer, host::PictureShape::aspect, *GetParam().palette));
    EXPECT_EQ(headerOf(path).colourType, kRgbType);
    EXPECT_EQ(headerOf(path).bitDepth, 8);
    host::RgbImage decoded;
    ASSERT_TRUE(testing_support::readPicture(path, decoded));
    const auto expected = host::screenPicture(framebuffer, host::PictureShape::aspect, *GetParam().palette);
    EXPECT_EQ(testing_support::pictureDifferences(expected, decoded), "no pixel differs");
}

INSTANTIATE_TEST_SUITE_P(BothPalettes, ScreenPictureFile,
                         ::testing::Values(PaletteCase{"standard", &display::kPalette},
                                           PaletteCase{"projector", &display::kProjectorPalette}),
                         [](const auto& each) { return std::string(each.param.name); });

// The committed pictures of the graphic description and of the title were
// written as RGB by the earlier writer: the palette shots decode to them.
TEST(ShotsPictures, DecodeToThePicturesTheRgbWriterMade) {
    const fs::path root = fs::path(ST_TEST_SOURCE_DIR).parent_path();
    const auto dir = freshTempDir("shots");
    const auto run = testing_support::runProgramCommand({"--headless", "--keys", "  {Down}{Enter}       ", "--shots",
                                                         dir + "/shots", "--screenshot", dir + "/end.png"});
    ASSERT_EQ(run.exitStatus, display::ExitStatus::keysRanOut) << run.stderrText;
    struct Pair {
        std::string shot;
        fs::path earlier;
    };
    std::vector<Pair> pairs{{"0001.png", root / "docs/title/title-picture.png"},
                            {"0002.png", root / "docs/title/topic-heading.png"}};
    // The seven pictures are the last seven shots (the fourth is the menu with item 2 highlighted).
    for (int picture = 1; picture <= 7; ++picture)
        pairs.push_back({host::ShotsFolder::shotName(picture + 4, 11) + ".png",
                         root / "docs/scenes" / ("picture-" + std::to_string(picture) + ".png")});
    for (const auto& [shot, earlier] : pairs) {
        const auto path = dir + "/shots/" + shot;
        EXPECT_EQ(headerOf(path).colourType, kPaletteType) << shot;
        EXPECT_EQ(headerOf(path).bitDepth, 4) << shot;
        EXPECT_EQ(headerOf(earlier.string()).colourType, kRgbType) << earlier;
        host::RgbImage ours, theirs;
        ASSERT_TRUE(testing_support::readPicture(path, ours));
        ASSERT_TRUE(testing_support::readPicture(earlier.string(), theirs));
        EXPECT_EQ(testing_support::pictureDifferences(theirs, ours), "no pixel differs")
            << shot << " against " << earlier;
    }
    // --screenshot shares the writer.
    EXPECT_EQ(headerOf(dir + "/end.png").colourType, kPaletteType);
    EXPECT_EQ(headerOf(dir + "/end.png").bitDepth, 4);
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Killed with SIGKILL once shot N is on the disk, wherever the run then is,
// the index holds its header and whole lines only, in order, each naming a
// picture that decodes and its text.
TEST(ShotsIndex, IsWholeAfterAKillAtAnyShot) {
    std::string keys = "  ";
    for (int i = 0; i < 600; ++i) keys += "{Down}";
    for (const int shot : {1, 3, 20, 150}) {
        const auto dir = freshTempDir("killed");
        const std::string name = host::ShotsFolder::shotName(shot, keys.size()) + ".png";
        const auto result =
            host_testing::runProgramProcess({"--headless", "--keys", keys, "--shots", dir + "/shots"}, dir,
                                            host_testing::SignalLater{SIGKILL, dir + "/shots/" + name});
        ASSERT_EQ(result.exitStatus, -1) << "the run was not killed at shot " << shot << ": " << result.err;
        const std::string index = readFile(dir + "/shots/index.tsv");
        ASSERT_FALSE(index.empty()) << "killed at shot " << shot;
        EXPECT_EQ(index.back(), '\n') << "the last line is cut, killed at shot " << shot;
        const auto lines = linesOf(index);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front(), "shot\tvirtual_ms\tmode");
        for (std::size_t n = 1; n < lines.size(); ++n) {
            const std::string expected = host::ShotsFolder::shotName(static_cast<int>(n), keys.size()) + "\t";
            ASSERT_TRUE(lines[n].starts_with(expected)) << "line " << n << ": " << lines[n];
            ASSERT_TRUE(lines[n].ends_with("\ttext") || lines[n].ends_with("\tgraphics")) << lines[n];
            const std::string base = dir + "/shots/" + lines[n].substr(0, 4);
            host::RgbImage picture;
            ASSERT_TRUE(testing_support::readPicture(base + ".png", picture)) << "line " << n;
            EXPECT_EQ(picture.width, 640);
            EXPECT_EQ(picture.height, 350);
            EXPECT_EQ(linesOf(readFile(base + ".txt")).size(), 25u) << base << ".txt";
        }
    }
}

}  // namespace

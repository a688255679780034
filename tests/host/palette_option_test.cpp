// --palette: the pictures a run writes show the same colour numbers as
// ever, in the colours of the palette chosen.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "display/palette.h"
#include "host/pictures/png_image.h"
#include "tests/support/golden.h"
#include "tests/support/headless_run.h"

namespace {

using display::ExitStatus;
using testing_support::freshTempDir;
using testing_support::kPastTitle;
using testing_support::runProgramCommand;

// The fifth picture of the graphic description: the stand, the ruler, the
// thread, the band and the water, in most of the sixteen colours.
const std::string kPictureFive = kPastTitle + "{Down}{Enter}    ";

// Linear search for the three bytes at `rgb`, which must all be readable. The result is the index
// in `palette`; if two entries held the same colour the lower number would win. No match gives
// nullopt, which both callers turn into a test failure.
std::optional<int> colourNumberOf(const display::Palette& palette, const std::uint8_t* rgb) {
    for (std::size_t i = 0; i < palette.size(); ++i)
        if (palette[i].r == rgb[0] && palette[i].g == rgb[1] && palette[i].b == rgb[2]) return static_cast<int>(i);
    return std::nullopt;
}

// The picture in the program's own colours, each pixel's colour number
// shown in the projector's instead; the first pixel of no standard colour
// fails the test.
host::RgbImage inProjectorColours(const host::RgbImage& standard) {
    // Starts with the size set and no bytes; the loop appends three bytes for each pixel it
    // translates.
    host::RgbImage out{standard.width, standard.height, {}};
    // `at` counts bytes, three to a pixel, so `at / 3` in the messages is the pixel's index: byte
    // 1920 is pixel 640, the first of the second row in a picture 640 wide.
    for (std::size_t at = 0; at < standard.rgb.size(); at += 3) {
        const auto number = colourNumberOf(display::kPalette, &standard.rgb[at]);
        if (!number) {
            ADD_FAILURE() << "pixel " << at / 3 << " has no colour of the standard palette";
            // The picture returned here is cut short: its bytes end before the failing pixel
            // although width and height are the full ones. The failure is already recorded, so the
            // test cannot pass on it.
            return out;
        }
        const auto& c = display::kProjectorPalette[static_cast<std::size_t>(*number)];
        out.rgb.insert(out.rgb.end(), {c.r, c.g, c.b});
    }
    return out;
}

// Every pixel is one of the projector's colours, and the same colour number
// as the standard picture's pixel.
void expectSamePictureInProjectorColours(const host::RgbImage& standard, const host::RgbImage& projector) {
    // A failed ASSERT leaves only this helper, not the test that called it, so the comparison
    // below is skipped while the caller goes on to its next check.
    for (std::size_t at = 0; at < projector.rgb.size(); at += 3)
        ASSERT_TRUE(colourNumberOf(display::kProjectorPalette, &projector.rgb[at]))
            << "pixel " << at / 3 << " has no colour of the projector's palette";
    // Membership in the palette is not enough, as two colours could be swapped; translating the
    // standard picture pixel by pixel pins each colour number to its place.
    EXPECT_EQ(testing_support::pictureDifferences(inProjectorColours(standard), projector), "no pixel differs");
}

// Runs `script` headless with `more` added at the end of the command line and reads the picture
// back. The image is in memory before the return, so a later call with the same folder label
// cannot change it.
host::RgbImage screenshotOf(const std::string& script, const std::vector<std::string>& more) {
    const std::string dir = freshTempDir("palette");
    std::vector<std::string> arguments{"--headless", "--keys", script, "--screenshot", dir + "/s.png"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    const auto result = runProgramCommand(arguments);
    // The script holds no command to leave, so a good run ends because its keys are used up. A
    // failed EXPECT does not stop the helper: the caller still gets an image, perhaps an empty
    // one.
    EXPECT_EQ(result.exitStatus, ExitStatus::keysRanOut) << result.stderrText;
    host::RgbImage image;
    EXPECT_TRUE(testing_support::readPicture(dir + "/s.png", image));
    return image;
}

TEST(PaletteOption, TheProjectorsScreenshotShowsTheSameColourNumbersInItsColours) {
    for (const std::string& script : {kPastTitle, kPictureFive}) {
        SCOPED_TRACE(script);
        const auto standard = screenshotOf(script, {});
        const auto projector = screenshotOf(script, {"--palette", "projector"});
        // The size is asserted first because an empty picture would pass the helper's pixel loop
        // without one check.
        ASSERT_EQ(projector.width, 640);
        ASSERT_EQ(projector.height, 350);
        expectSamePictureInProjectorColours(standard, projector);
        // Were the two palettes alike, the translation above would match and prove nothing; the
        // bytes must really differ.
        EXPECT_NE(standard.rgb, projector.rgb);
    }
}

TEST(PaletteOption, StandardIsTheProgramsOwnColours) {
    // Ties the named palette to the default, which the other tests take as their reference
    // picture.
    EXPECT_EQ(screenshotOf(kPictureFive, {"--palette", "standard"}).rgb, screenshotOf(kPictureFive, {}).rgb);
}

TEST(PaletteOption, EveryShotOfARunIsInTheProjectorsColours) {
    // One folder for each run, so that shots with the same number can be paired by name.
    const std::string standard = freshTempDir("shots-standard"), projector = freshTempDir("shots-projector");
    const std::string script = kPastTitle + "{Enter} {Down}{Enter} ";
    ASSERT_EQ(runProgramCommand({"--headless", "--keys", script, "--shots", standard}).exitStatus,
              ExitStatus::keysRanOut);
    const auto result =
        runProgramCommand({"--headless", "--keys", script, "--shots", projector, "--palette", "projector"});
    ASSERT_EQ(result.exitStatus, ExitStatus::keysRanOut) << result.stderrText;
    // A sample of the numbered shots, from early and later in the same script, so a palette
    // applied to one picture alone would be noticed.
    for (const char* shot : {"0001.png", "0003.png", "0004.png", "0006.png"}) {
        SCOPED_TRACE(shot);
        host::RgbImage before, after;
        ASSERT_TRUE(testing_support::readPicture(standard + "/" + shot, before));
        ASSERT_TRUE(testing_support::readPicture(projector + "/" + shot, after));
        expectSamePictureInProjectorColours(before, after);
    }
}

TEST(PaletteOption, AnUnknownPaletteIsRefused) {
    // The name must match exactly: an empty value, another letter case, a list and a trailing
    // space are each refused.
    for (const char* name : {"nonsense", "", "Projector", "projector,standard", "standard "}) {
        SCOPED_TRACE(name);
        const auto result = runProgramCommand({"--headless", "--palette", name});
        EXPECT_EQ(result.exitStatus, ExitStatus::badCommandLine);
        EXPECT_NE(result.stderrText.find("--palette takes standard or projector"), std::string::npos)
            << result.stderrText;
        EXPECT_NE(result.stderrText.find("usage: surface-tension"), std::string::npos) << result.stderrText;
    }
    // With the option last there is no value at all, which is a bad command line too; only the
    // status is checked here.
    EXPECT_EQ(runProgramCommand({"--headless", "--palette"}).exitStatus, ExitStatus::badCommandLine);
}

}  // namespace

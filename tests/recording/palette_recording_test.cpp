// A recording made with --palette: the file's colour table is the palette
// chosen, and its frames are the same colour numbers as ever.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/palette.h"
#include "tests/recording/gif_reader.h"
#include "tests/support/headless_run.h"

namespace {

using recording_tests::Animation;
using testing_support::freshTempDir;
using testing_support::kPastTitle;

// Plays one key script through the program twice, with the standard palette and with another, and
// compares the two decoded GIFs. Extra arguments go after the common ones, so the runs differ only
// in these. Each recording is read into memory before the helper returns, so the comparison no
// longer needs the files.
Animation recordingOf(const std::vector<std::string>& more) {
    const std::string path = freshTempDir("palette-recording") + "/run.gif";
    std::vector<std::string> arguments{"--headless", "--keys", kPastTitle + "{Down}{Enter} ", "--record", path};
    arguments.insert(arguments.end(), more.begin(), more.end());
    const auto result = testing_support::runProgramCommand(arguments);
    EXPECT_EQ(result.exitStatus, display::ExitStatus::keysRanOut) << result.stderrText;
    return recording_tests::readGif(path);
}

// As a vector it compares with a decoded table by length as well as by entry.
std::vector<display::Rgb> tableOf(const display::Palette& palette) { return {palette.begin(), palette.end()}; }

TEST(PaletteRecording, TheGifsColourTableIsThePaletteChosen) {
    const Animation standard = recordingOf({});
    const Animation projector = recordingOf({"--palette", "projector"});
    // A failed decode leaves the table and frames empty, so the errors are checked first.
    ASSERT_EQ(standard.error, "");
    ASSERT_EQ(projector.error, "");
    EXPECT_EQ(standard.colourTable, tableOf(display::kPalette));
    EXPECT_EQ(projector.colourTable, tableOf(display::kProjectorPalette));
    // The same frames, colour number for colour number.
    ASSERT_EQ(projector.frames.size(), standard.frames.size());
    // Equal sizes alone would also hold for two empty recordings.
    ASSERT_GT(projector.frames.size(), 2u);
    for (std::size_t i = 0; i < projector.frames.size(); ++i) {
        EXPECT_EQ(projector.frames[i].picture, standard.frames[i].picture) << "frame " << i;
        EXPECT_EQ(projector.frames[i].delayCs, standard.frames[i].delayCs) << "frame " << i;
    }
}

}  // namespace

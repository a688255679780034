// The graphic description as one run: seven waits, the way back to the menu,
// the pacing of its animations and a second visit.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <string>

#include "app/main_menu.h"
#include "display/virtual_clock.h"
#include "scenes/graphic_description.h"
#include "tests/scenes/scene_runs.h"
#include "tests/support/shared_run.h"

using display::ExitStatus;

namespace {

using namespace scene_tests;
using testing_support::freshTempDir;
using testing_support::kPastTitle;
using testing_support::runScript;

// The menu with its frame light grey and the first item highlighted.
void expectFreshMenu(const ScriptRun& run) {
    ASSERT_EQ(run.display().mode(), display::Mode::text);
    EXPECT_EQ(run.textAt(7, 21, 31), "┌─────────── МEHЮ ────────────┐");
    EXPECT_EQ(run.display().cell(7, 21).foreground, 7);
    EXPECT_EQ(run.display().cell(8, 23).background, 1);
    EXPECT_EQ(run.display().cell(9, 23).background, 0);
}

TEST(GraphicDescription, SevenSpaceBarsLeadBackToTheMenu) {
    const auto run = runScript(kPastTitle + kWholeDescription);
    EXPECT_EQ(run.exitStatus, ExitStatus::keysRanOut);
    expectFreshMenu(run);
}

TEST(GraphicDescription, EachPictureWaitsForItsSpaceBar) {
    for (int picture = 1; picture <= kPictures; ++picture) {
        const auto run = runToPicture(picture);
        EXPECT_EQ(run.exitStatus, ExitStatus::keysRanOut) << picture;
        EXPECT_EQ(run.display().mode(), display::Mode::graphics) << picture;
    }
}

TEST(GraphicDescription, ProgramShowsSevenPicturesAndReturnsToTheMenu) {
    const auto dir = freshTempDir("shots");
    const auto text = dir + "/end.txt";
    const auto result = testing_support::runProgramCommand(
        {"--headless", "--keys", kPastTitle + kWholeDescription, "--shots", dir, "--text", text});
    EXPECT_EQ(result.exitStatus, ExitStatus::keysRanOut) << result.stderrText;
    const auto shots = readShotIndex(dir);
    ASSERT_EQ(static_cast<int>(shots.size()), pictureShot(kPictures));
    for (int picture = 1; picture <= kPictures; ++picture)
        EXPECT_EQ(shots[static_cast<std::size_t>(pictureShot(picture) - 1)].mode, "graphics") << picture;
    EXPECT_NE(readFile(text).find("МEHЮ"), std::string::npos);
}

// Other keys at every wait: the picture stays as it is, and the space bar
// that follows still ends the wait.
TEST(GraphicDescription, OtherKeysAtTheWaitsChangeNothing) {
    const std::string otherKeys = "x{Down}{Enter}{Esc}";
    const int others = keyCount(otherKeys);
    std::string script = kIntoDescription;
    for (int picture = 1; picture <= kPictures; ++picture) script += otherKeys + " ";
    const auto dir = freshTempDir("shots");
    const auto run = runScript(kPastTitle + script, dir);
    EXPECT_EQ(run.exitStatus, ExitStatus::keysRanOut);
    expectFreshMenu(run);

    const auto plainDir = freshTempDir("plain");
    runScript(kPastTitle + kWholeDescription, plainDir);
    for (int picture = 1; picture <= kPictures; ++picture) {
        const std::string expected = readFile(shotPath(plainDir, pictureShot(picture)));
        ASSERT_FALSE(expected.empty());
        // The shots at this wait: one before each other key and one before the space bar.
        const int first = pictureShot(picture, (picture - 1) * others);
        for (int k = 0; k <= others; ++k)
            EXPECT_EQ(readFile(shotPath(dir, first + k)), expected) << "picture " << picture << ", key " << k;
    }
}

TEST(GraphicDescription, SecondVisitShowsTheSamePictures) {
    const auto dir = freshTempDir("shots");
    const auto run = runScript(kPastTitle + kWholeDescription + kWholeDescription, dir);
    EXPECT_EQ(run.exitStatus, ExitStatus::keysRanOut);
    expectFreshMenu(run);
    const int firstVisitKeys = keyCount(kWholeDescription);
    for (int picture = 1; picture <= kPictures; ++picture) {
        const std::string first = readFile(shotPath(dir, pictureShot(picture)));
        ASSERT_FALSE(first.empty());
        EXPECT_EQ(readFile(shotPath(dir, pictureShot(picture, firstVisitKeys))), first) << "picture " << picture;
    }
}

// Virtual time between two pictures, in busyDelay counts.
class DescriptionPacing : public testing_support::SharedRun<DescriptionPacing, std::vector<ShotTime>> {
public:
    static std::vector<ShotTime> makeRun() {
        // No test is current here, so the folder is named after the process.
        const auto dir = freshTempDir("pacing-" + std::to_string(::getpid()));
        runScript(kPastTitle + kWholeDescription, dir);
        return readShotIndex(dir);
    }

protected:
    static double countsBetween(int fromPicture, int toPicture) {
        const double ms = shared()[static_cast<std::size_t>(pictureShot(toPicture) - 1)].virtualMs -
                          shared()[static_cast<std::size_t>(pictureShot(fromPicture) - 1)].virtualMs;
        return ms * 1e6 / static_cast<double>(display::kCosts.busyDelayCount);
    }
};

TEST_F(DescriptionPacing, DescentIs61StepsOf100Counts) {
    ASSERT_EQ(static_cast<int>(shared().size()), pictureShot(kPictures));
    const double pause = 61 * 100;
    const double counts = countsBetween(2, 3);
    EXPECT_GE(counts, pause);
    // The five lines of each step are a fifth of the descent's 1.5 s.
    EXPECT_LE(counts, pause * 1.3) << "the drawing of the descent should cost little beside its pauses";
}

TEST_F(DescriptionPacing, PullIs51StepsOf300CountsAndTheTearOffPause) {
    const double pause = 51 * 300 + 4000;
    const double counts = countsBetween(5, 6);
    EXPECT_GE(counts, pause);
    EXPECT_LE(counts, pause * 1.1);
}

}  // namespace

namespace {

TEST(GraphicDescriptionExit, ResetsEveryVariableAfterTheLastSpaceBar) {
    scene_tests::SceneMachine s;
    s.machine.display.setTextMode();  // as the menu leaves it
    s.program.state.keyText = "x";
    s.program.state.menuHighlight = {0, 1, 0, 0};
    // The menu runs the item and then empties every variable.
    EXPECT_TRUE(app::runMenuItem(s.program, app::MenuItem::graphicDescription));
    EXPECT_EQ(s.spaces.polls, scene_tests::kPictures);
    const auto& state = s.program.state;
    EXPECT_EQ(state.scenes.rulerColour, 0);
    EXPECT_TRUE(state.scenes.labelBlock.empty());
    EXPECT_EQ(state.stepValue, 0);
    EXPECT_EQ(state.pauseCounter, 0);
    EXPECT_EQ(state.keyText, "");
    EXPECT_EQ(state.menuHighlight, (std::array<float, 4>{}));
    // The screen stays as the last picture left it, for the menu to clear.
    EXPECT_EQ(s.machine.display.mode(), display::Mode::graphics);
    EXPECT_EQ(s.machine.display.pixel(83, 130), 6);
}

}  // namespace

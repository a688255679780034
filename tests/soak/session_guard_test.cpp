// The session runner's watch on virtual time and the screen checker that the
// fuzzer and the soak rely on.
#include <gtest/gtest.h>

#include <memory>

#include "display/cp866.h"
#include "fuzz/guarded_session.h"
#include "fuzz/screen_check.h"
#include "host/keys/key_script.h"
#include "tests/support/headless_run.h"

using display::ExitStatus;

namespace {

using namespace display::literals;
using testing_support::kPastTitle;

// 64 bits wide, since 4 * kSecond is already past the range of a 32-bit int.
constexpr std::int64_t kSecond = 1'000'000'000;

// The returned vector owns its strings, so a script joined in the call itself may vanish
// afterwards.
std::vector<std::string> keysOf(std::string_view script) { return testing_support::keysOf(script).texts(); }

// The lower bound of 4 seconds also backs the next test, which relies on a budget of 2 seconds
// running out within this stretch.
TEST(SessionGuard, TheTitleIsTheLongestStretchAndWithinTheBudget) {
    display::Machine machine;
    const auto result = fuzz::runSession(machine, keysOf(kPastTitle));
    EXPECT_EQ(result.exitStatus, ExitStatus::keysRanOut);
    EXPECT_FALSE(result.ranAway);
    EXPECT_EQ(result.keysDelivered, 2u);
    // the wipe and the lettering after the first space bar
    EXPECT_GT(result.longestStretchNs, 4 * kSecond);
    EXPECT_LT(result.longestStretchNs, 10 * kSecond);
}

TEST(SessionGuard, ARunThatStopsAskingForKeysIsStoppedAtTheBudget) {
    display::Machine machine;
    const std::int64_t budget = 2 * kSecond;  // shorter than the title's wipe
    // The first key is taken and the wipe after it outlasts the 2 seconds, so the second key is
    // never handed over. The empty observer is there to reach the budget argument.
    const auto result = fuzz::runSession(machine, keysOf(kPastTitle + "{Enter} "), {}, budget);
    EXPECT_TRUE(result.ranAway);
    EXPECT_EQ(result.keysDelivered, 1u);
    EXPECT_GT(result.ranAwayAtNs, budget);
    EXPECT_LT(result.ranAwayAtNs, budget + 2 * kSecond);
    // the machine is free again
    EXPECT_EQ(machine.keyboard.pollKey(), "");
}

TEST(SessionGuard, TheObserverSeesEveryPollOfAnEmptyKeyboard) {
    display::Machine machine;
    int polls = 0;
    int menuPolls = 0;
    const auto result = fuzz::runSession(machine, keysOf(kPastTitle + "{Down}{Down}"), [&](const display::Machine& m) {
        ++polls;
        if (fuzz::recogniseTextScreen(m.display) == fuzz::TextScreen::menu) ++menuPolls;
    });
    EXPECT_EQ(result.exitStatus, ExitStatus::keysRanOut);
    EXPECT_EQ(polls, 5);  // four keys handed over, then the one that finds none
    // Polls 1 and 2 hand over the title's keys; the menu is up at poll 3, which hands over the
    // first Down, and still at polls 4 and 5.
    EXPECT_EQ(menuPolls, 3);
}

TEST(SessionGuard, TheClosingPictureEndsTheRun) {
    display::Machine machine;
    // Up from the item highlighted at the start reaches the one that ends the program, so the
    // status is ended although the keys are used up as well.
    const auto result = fuzz::runSession(machine, keysOf(kPastTitle + "{Up}{Enter}"));
    EXPECT_EQ(result.exitStatus, ExitStatus::ended);
    EXPECT_EQ(fuzz::screenFault(machine.display, true), "");
}

// --- the screen checker ---

struct ScreenRun {
    // On the heap, so the machine keeps its address when a ScreenRun is moved. A reference from
    // display() holds until the ScreenRun is destroyed, which for a temporary is the end of the
    // statement.
    std::unique_ptr<display::Machine> machine = std::make_unique<display::Machine>();
    display::Display& display() { return machine->display; }
};

// The session's result is dropped, so a script that stops somewhere else than meant is noticed
// only through the screen it leaves.
ScreenRun runTo(std::string_view script) {
    ScreenRun run;
    fuzz::runSession(*run.machine, keysOf(script));
    return run;
}

TEST(ScreenCheck, RecognisesTheThreeTextScreens) {
    EXPECT_EQ(fuzz::recogniseTextScreen(runTo(kPastTitle).display()), fuzz::TextScreen::menu);
    EXPECT_EQ(fuzz::recogniseTextScreen(runTo(kPastTitle + "{Enter}").display()), fuzz::TextScreen::textDescription);
    EXPECT_EQ(fuzz::recogniseTextScreen(runTo(kPastTitle + "{Down}{Down}{Enter}").display()), fuzz::TextScreen::table);
    EXPECT_EQ(fuzz::recogniseTextScreen(runTo(" ").display()), fuzz::TextScreen::none);  // the title
}

TEST(ScreenCheck, TheProgramsScreensAreSane) {
    for (const auto* script : {"", " ", "  ", "  {Enter}", "  {Down}{Enter}", "  {Down}{Down}{Enter}12.5{Down}",
                               "  {Down}{Down}{Enter}{Down}{Down}{Enter}"}) {
        auto run = runTo(script);
        EXPECT_EQ(fuzz::screenFault(run.display(), true), "") << script;
    }
}

TEST(ScreenCheck, AnUnknownTextScreenIsAFault) {
    display::Machine machine;  // text mode, blank
    // Being recognised as none is not enough for a fault: the title is none as well and passes the
    // check above.
    EXPECT_NE(fuzz::screenFault(machine.display, false), "");
}

TEST(ScreenCheck, TwoHighlightedMenuItemsAreAFault) {
    auto run = runTo(kPastTitle);
    run.display().setColors(14, 1);
    run.display().moveCursor(10, 28);
    // The item highlighted at the start stays so, and this one is printed over in the highlight's
    // colours, 14 on 1, which makes two.
    run.display().printText("Bыxoд к тaблицe"_cp);
    EXPECT_EQ(fuzz::screenFault(run.display(), false), "2 menu items highlighted instead of one");
}

TEST(ScreenCheck, AnOverwrittenCellBorderIsAFault) {
    auto run = runTo(kPastTitle + "{Down}{Down}{Enter}");
    run.display().moveCursor(4, 36);
    // A digit may stand in a cell, as the 12.5 typed above does, so it is the place that makes
    // this a fault.
    run.display().printText("7");
    EXPECT_EQ(fuzz::screenFault(run.display(), false), "a cell border is overwritten at row 4, column 36");
}

TEST(ScreenCheck, ALetterInACellIsAFault) {
    auto run = runTo(kPastTitle + "{Down}{Down}{Enter}");
    run.display().moveCursor(6, 50);
    // Column 50 of this row lies inside a cell, so here it is the character that is refused, not
    // the place.
    run.display().printText("x");
    EXPECT_EQ(fuzz::screenFault(run.display(), false),
              "a cell holds a character that is not part of a number at row 6, column 50");
}

TEST(ScreenCheck, APlusMinusSignOffTheResultLineIsAFault) {
    auto run = runTo(kPastTitle + "{Down}{Down}{Enter}");
    run.display().moveCursor(18, 1);
    run.display().printText(std::string(1, display::kPlusMinusByte));
    EXPECT_EQ(fuzz::screenFault(run.display(), false), "a plus-minus sign off the result line at row 18, column 1");
}

}  // namespace

// The main menu through whole-program headless runs.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/case_names.h"
#include "tests/support/headless_run.h"

using display::ExitStatus;

namespace {

using testing_support::kPastTitle;
using testing_support::runScript;
using testing_support::ScriptRun;

struct ItemPlace {
    int row;
    int column;
    const char* text;
};

// highlighted() looks at just this one cell of each item, so the column must be that of the item's
// first character and not of a blank before it.
const std::vector<ItemPlace> kItems = {
    {8, 23, "Oписaниe выпoлнeния paбoты"},
    {9, 23, "Гpaфичeскoe oписaниe paбoты"},
    {10, 28, "Bыxoд к тaблицe"},
    {11, 29, "Конец работы"},
};

// Which item has the blue background.
int highlighted(const ScriptRun& run) {
    // Items count from 1, so 0 means that none has the blue background. If two have it, the check
    // below fails and the later one is returned.
    int found = 0;
    for (std::size_t i = 0; i < kItems.size(); ++i) {
        const auto& cell = run.display().cell(kItems[i].row, kItems[i].column);
        if (cell.background == 1) {
            EXPECT_EQ(found, 0) << "two items highlighted";
            found = static_cast<int>(i) + 1;
        }
    }
    return found;
}

TEST(MainMenu, FirstShowingFrameAndItems) {
    // No key follows the title, so the run stops at the menu's first wait.
    const auto run = runScript(kPastTitle);
    ASSERT_EQ(run.exitStatus, ExitStatus::keysRanOut);
    EXPECT_EQ(run.textAt(7, 21, 31), "┌─────────── МEHЮ ────────────┐");
    for (int row = 8; row <= 11; ++row) {
        EXPECT_EQ(run.textAt(row, 21, 1), "│");
        EXPECT_EQ(run.textAt(row, 51, 1), "│");
    }
    EXPECT_EQ(run.textAt(12, 21, 31), "└─────────────────────────────┘");
    // frame light grey on black; item 1 yellow on blue, the others yellow on black
    EXPECT_EQ(run.display().cell(7, 21).foreground, 7);
    EXPECT_EQ(run.display().cell(12, 51).background, 0);
    EXPECT_EQ(run.display().cell(8, 23).foreground, 14);
    EXPECT_EQ(highlighted(run), 1);
    // only the item's own characters are highlighted
    EXPECT_EQ(run.display().cell(8, 22).background, 0);
    // Item 1 has 26 characters from column 23, so 48 is its last column and 49 the first one
    // outside.
    EXPECT_EQ(run.display().cell(8, 49).background, 0);
    EXPECT_EQ(run.display().cell(8, 48).background, 1);
}

TEST(MainMenu, ItemsAtTheirPlaces) {
    const auto run = runScript(kPastTitle);
    // The third number is the count of characters read, here the item's full length. Latin and
    // Cyrillic letters are mixed as on the screen, so a retyped text may look equal and still
    // fail.
    EXPECT_EQ(run.textAt(8, 23, 26), "Oписaниe выпoлнeния paбoты");
    EXPECT_EQ(run.textAt(9, 23, 27), "Гpaфичeскoe oписaниe paбoты");
    EXPECT_EQ(run.textAt(10, 28, 15), "Bыxoд к тaблицe");
    EXPECT_EQ(run.textAt(11, 29, 12), "Конец работы");
}

struct HighlightCase {
    const char* keys;
    int expected;
};

// googletest finds this by the argument's type and uses it to show a parameter; it must stay in
// the namespace of HighlightCase.
void PrintTo(const HighlightCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(std::string(c.keys)) << " highlights item " << c.expected;
}

class MenuHighlight : public ::testing::TestWithParam<HighlightCase> {};

TEST_P(MenuHighlight, MovesAndWraps) {
    const auto run = runScript(kPastTitle + GetParam().keys);
    // Shows that the program was still waiting for a key, not ended by one of those typed.
    ASSERT_EQ(run.exitStatus, ExitStatus::keysRanOut);
    EXPECT_EQ(highlighted(run), GetParam().expected) << GetParam().keys;
}

// Four Downs wrap from item 4 to item 1, and Up from item 1 goes to item 4. P and H matter because
// the PC's extended codes for Down and Up end in these characters: typed alone they must not move,
// so H and then Down gives item 2. caseName is needed since test names cannot hold braces or
// blanks.
INSTANTIATE_TEST_SUITE_P(Keys, MenuHighlight,
                         ::testing::Values(HighlightCase{"{Down}", 2}, HighlightCase{"{Down}{Down}", 3},
                                           HighlightCase{"{Down}{Down}{Down}", 4},
                                           HighlightCase{"{Down}{Down}{Down}{Down}", 1}, HighlightCase{"{Up}", 4},
                                           HighlightCase{"{Up}{Up}", 3}, HighlightCase{"{Down}{Up}", 1},
                                           // ordinary keys only rewrite the items
                                           HighlightCase{"P", 1}, HighlightCase{"H{Down}", 2},
                                           HighlightCase{" {Esc}7{Left}{Right}{F1}", 1}),
                         [](const auto& test) { return testing_support::caseName(test.param.keys); });

TEST(MainMenu, FourthItemEndsTheProgramFromEitherDirection) {
    // Three steps down and one step up with the wrap both land on item 4.
    EXPECT_EQ(runScript(kPastTitle + "{Down}{Down}{Down}{Enter}").exitStatus, ExitStatus::ended);
    EXPECT_EQ(runScript(kPastTitle + "{Up}{Enter}").exitStatus, ExitStatus::ended);
}

TEST(MainMenu, ComingBackFromTheTextDescriptionStartsOnTheFirstItemInYellow) {
    // Four Downs wrap back to item 1, Enter opens the description, and the run is at the menu
    // again when the remaining keys are used up.
    const auto run = runScript(kPastTitle + "{Down}{Down}{Down}{Down}{Enter}{Enter}x ");
    ASSERT_EQ(run.exitStatus, ExitStatus::keysRanOut);
    EXPECT_EQ(highlighted(run), 1);
    // Two opposite corners stand for the whole frame, which is light grey (7) when the menu is
    // first shown.
    EXPECT_EQ(run.display().cell(7, 21).foreground, 14);
    EXPECT_EQ(run.display().cell(12, 51).foreground, 14);
}

}  // namespace

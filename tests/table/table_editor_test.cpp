// The editor through key scripts: typing, moving, erasing, the point marks,
// Enter walking the cells and the button.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "table_runs.h"
#include "tests/support/case_names.h"

using display::ExitStatus;

namespace {

using namespace table_tests;

struct EditCase {
    const char* name;
    const char* keys;  // typed on the empty table
    int tableRow;      // the cell to look at
    int column;
    const char* cell;            // its nine characters: sign column, seven positions, blank
    std::pair<int, int> cursor;  // the green spot (screen row, column)
};

void PrintTo(const EditCase& c, std::ostream* os) {
    *os << c.name << ": keys " << ::testing::PrintToString(std::string(c.keys)) << " leave cell " << c.tableRow << ","
        << c.column << " as " << ::testing::PrintToString(std::string(c.cell)) << ", cursor at " << c.cursor.first
        << "," << c.cursor.second;
}

class Editing : public ::testing::TestWithParam<EditCase> {};

TEST_P(Editing, CellAndCursor) {
    const auto& c = GetParam();
    const auto run = runScript(toTable() + c.keys);
    ASSERT_EQ(run.exitStatus, ExitStatus::keysRanOut);
    EXPECT_EQ(cellText(run, c.tableRow, c.column), c.cell);
    EXPECT_EQ(greenSpots(run), (std::vector<std::pair<int, int>>{c.cursor}));
    EXPECT_FALSE(buttonHighlighted(run));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, Editing,
    ::testing::Values(
        // what is typed stays as typed until the cursor leaves the cell
        EditCase{"TypedDigitsMoveRight", "123", 1, 1, " 123     ", {4, 31}},
        EditCase{"SeventhPositionMovesOnAndReadsBack", "1234567", 1, 1, " 1234567 ", {4, 38}},
        EditCase{"LastColumnKeepsOverwritingPosition37", "{Enter}{Enter}{Enter}12345678", 1, 4, " 1234568 ", {4, 64}},
        EditCase{
            "RightFromPosition7LandsOn11", "5{Right}{Right}{Right}{Right}{Right}{Right}", 1, 1, "       5 ", {4, 38}},
        EditCase{"LeftFromPosition11LandsOn7", "{Enter}3{Left}{Left}", 1, 2, "       3 ", {4, 34}},
        EditCase{"LeftOnPosition1DoesNothing", "{Left}4", 1, 1, " 4       ", {4, 29}},
        EditCase{"RightOnPosition37DoesNothing",
                 "{Enter}{Enter}{Enter}{Right}{Right}{Right}{Right}{Right}{Right}{Right}9",
                 1,
                 4,
                 "       9 ",
                 {4, 64}},
        EditCase{"UpOnFirstRowDoesNothing", "{Up}6", 1, 1, " 6       ", {4, 29}},
        EditCase{"IgnoredKeys", "x{Esc}{Tab}{F1}{Home}{Insert}Я", 1, 1, "         ", {4, 28}},
        // the letters beside ю, Ю, б and Б in the code page are no points
        EditCase{"LettersBesideThePointLettersIgnored", "1эяЭЯавАВ5{Enter}", 1, 1, "      15 ", {4, 38}},
        // the read-back: right-aligned in the standard form
        EditCase{"BlankBetweenDigits", "1 2{Enter}", 1, 1, "      12 ", {4, 38}},
        EditCase{"HalfWithoutLeadingZero", ".5{Enter}", 1, 1, "      .5 ", {4, 38}},
        EditCase{"OnlyBlanksShowEmpty", "   {Enter}", 1, 1, "         ", {4, 38}},
        EditCase{"LonePointShowsEmpty", ".{Enter}", 1, 1, "         ", {4, 38}},
        EditCase{"DownReadsBack", "7{Down}", 1, 1, "       7 ", {6, 29}},
        EditCase{"UpReadsBack", "{Down}8{Up}", 2, 1, "       8 ", {4, 29}},
        // Backspace and Delete shift the rest of the column left
        EditCase{"BackspaceErasesLeftOfCursor", "123{Left}{Left}{Backspace}", 1, 1, " 23      ", {4, 28}},
        EditCase{"BackspaceOnFirstPositionDoesNothing", "12{Left}{Left}{Backspace}", 1, 1, " 12      ", {4, 28}},
        EditCase{"BackspaceInAFullColumn",
                 "{Enter}{Enter}{Enter}1234567{Left}{Left}{Left}{Backspace}",
                 1,
                 4,
                 " 124567  ",
                 {4, 60}},
        EditCase{"DeleteErasesUnderCursor", "123{Left}{Left}{Left}{Delete}", 1, 1, " 23      ", {4, 28}},
        EditCase{"DeleteOnSeventhPositionDoesNothing", "1234567{Left}{Delete}", 1, 1, " 1234567 ", {4, 34}},
        // one point per cell
        EditCase{"SecondPointRefused", "1.5.2{Enter}", 1, 1, "    1.52 ", {4, 38}},
        EditCase{"PointAllowedAgainAfterWholeNumber",
                 "12.{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}.5",
                 1,
                 1,
                 " .5   12 ",
                 {4, 30}},
        EditCase{"MarkKeptForFraction",
                 "1.5{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}.2",
                 1,
                 1,
                 " 2   1.5 ",
                 {4, 29}},
        EditCase{"PointFreedByBackspace", "1.{Backspace}.5{Enter}", 1, 1, "     1.5 ", {4, 38}},
        EditCase{"PointFreedByDelete", "1.{Left}{Delete}.5{Enter}", 1, 1, "     1.5 ", {4, 38}},
        EditCase{"PointFreedByDigitOverIt", "1.{Left}7.5{Enter}", 1, 1, "    17.5 ", {4, 38}},
        EditCase{"PointFreedByBlankOverIt", "1.{Left} .5{Enter}", 1, 1, "     1.5 ", {4, 38}},
        // a decimal comma is a decimal point: the same places, the same one per cell
        EditCase{"CommaReadsAsPoint", "1,1{Enter}", 1, 1, "     1.1 ", {4, 38}},
        EditCase{"CommaShowsAsPointWhileTyped", "1,5", 1, 1, " 1.5     ", {4, 31}},
        EditCase{"SecondCommaRefused", "1,5,2{Enter}", 1, 1, "    1.52 ", {4, 38}},
        EditCase{"CommaAfterPointRefused", "1.5,2{Enter}", 1, 1, "    1.52 ", {4, 38}},
        EditCase{"CommaAllowedAgainAfterWholeNumber",
                 "12,{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter},5",
                 1,
                 1,
                 " .5   12 ",
                 {4, 30}},
        EditCase{"CommaFreedByBackspace", "1,{Backspace},5{Enter}", 1, 1, "     1.5 ", {4, 38}}),
    [](const auto& test) { return std::string(test.param.name); });

// The keys a cell takes as the decimal point: the point itself, the comma,
// and the Russian layout's letters on the Latin point and comma keys.
struct PointKey {
    const char* name;
    const char* key;  // as a key script types it (UTF-8)
};

void PrintTo(const PointKey& k, std::ostream* os) { *os << k.name << " (" << k.key << ")"; }

class PointKeys : public ::testing::TestWithParam<PointKey> {
protected:
    // `keys` with every "?" replaced by the key.
    static std::string withKey(std::string keys) {
        for (auto at = keys.find('?'); at != std::string::npos; at = keys.find('?', at + 1))
            keys.replace(at, 1, GetParam().key);
        return keys;
    }
};

TEST_P(PointKeys, ShowsAsAPointAndReadsBackAsOne) {
    const auto typed = runScript(toTable() + withKey("2?5"));
    ASSERT_EQ(typed.exitStatus, ExitStatus::keysRanOut);
    EXPECT_EQ(cellText(typed, 1, 1), " 2.5     ");
    EXPECT_EQ(greenSpots(typed), (std::vector<std::pair<int, int>>{{4, 31}}));
    const auto left = runScript(toTable() + withKey("2?5{Enter}"));
    EXPECT_EQ(cellText(left, 1, 1), "     2.5 ");
    EXPECT_EQ(greenSpots(left), (std::vector<std::pair<int, int>>{{4, 38}}));
}

TEST_P(PointKeys, ASecondPointInTheCellIsRefused) {
    for (const char* keys : {"1?5?2{Enter}", "1.5?2{Enter}", "1?5.2{Enter}"}) {
        const auto run = runScript(toTable() + withKey(keys));
        EXPECT_EQ(cellText(run, 1, 1), "    1.52 ") << keys;
        EXPECT_EQ(greenSpots(run), (std::vector<std::pair<int, int>>{{4, 38}})) << keys;
    }
}

// On the button the key does what a letter does there: nothing, and it
// leaves no point counted for the cell the cursor comes back to.
TEST_P(PointKeys, OnTheButtonIsLikeALetter) {
    const std::string keys = "{Down}{Down}?{Up}1.5";
    const auto run = runScript(toTable() + withKey(keys));
    auto letterKeys = keys;
    letterKeys.replace(letterKeys.find('?'), 1, "x");
    const auto letter = runScript(toTable() + letterKeys);
    ASSERT_EQ(run.exitStatus, ExitStatus::keysRanOut);
    EXPECT_EQ(cellText(run, 2, 1), " 1.5     ");
    EXPECT_TRUE(run.display().framebuffer() == letter.display().framebuffer());
}

INSTANTIATE_TEST_SUITE_P(Keys, PointKeys,
                         ::testing::Values(PointKey{"Point", "."}, PointKey{"Comma", ","}, PointKey{"CyrillicYu", "ю"},
                                           PointKey{"CyrillicCapitalYu", "Ю"}, PointKey{"CyrillicBe", "б"},
                                           PointKey{"CyrillicCapitalBe", "Б"}),
                         [](const auto& test) { return std::string(test.param.name); });

// The whole program from the command line: a script typed in a Russian
// layout leaves the text a script with points leaves.
TEST(TableEditor, PointKeysOfARussianLayoutGiveTheTextOfPoints) {
    const std::string folder = testing_support::freshTempDir("point-keys");
    const auto textOf = [&](const std::string& name, const std::string& cells) {
        const std::string path = folder + "/" + name + ".txt";
        const auto result =
            testing_support::runProgramCommand({"--headless", "--keys", toTable() + cells + "{Enter}", "--text", path});
        EXPECT_EQ(result.exitStatus, ExitStatus::keysRanOut) << name << ": " << result.stderrText;
        return testing_support::lines(testing_support::readFile(path));
    };
    const auto points = textOf("points", "2.5{Enter}1.5");
    const auto letters = textOf("letters", "2ю5{Enter}1б5");
    ASSERT_EQ(points.size(), 25u);
    EXPECT_NE(points[3].find("│     2.5 │     1.5 │"), std::string::npos) << points[3];
    EXPECT_EQ(letters, points);
}

struct WalkCase {
    int enters;
    std::pair<int, int> cursor;
};

void PrintTo(const WalkCase& c, std::ostream* os) {
    *os << c.enters << " Enter keys: cursor at " << c.cursor.first << "," << c.cursor.second;
}

class EnterWalk : public ::testing::TestWithParam<WalkCase> {};

// m, ΔX, L, ΔX', Δm, Δ(ΔX), ΔL, Δ(ΔX'), m: never the button
TEST_P(EnterWalk, GoesToTheNextCell) {
    std::string keys = toTable() + "2";
    for (int i = 0; i < GetParam().enters; ++i) keys += "{Enter}";
    const auto run = runScript(keys);
    EXPECT_EQ(greenSpots(run), (std::vector<std::pair<int, int>>{GetParam().cursor}));
    EXPECT_FALSE(buttonHighlighted(run));
}

INSTANTIATE_TEST_SUITE_P(Cells, EnterWalk,
                         ::testing::Values(WalkCase{1, {4, 38}}, WalkCase{2, {4, 48}}, WalkCase{3, {4, 58}},
                                           WalkCase{4, {6, 28}}, WalkCase{5, {6, 38}}, WalkCase{7, {6, 58}},
                                           WalkCase{8, {4, 28}}, WalkCase{9, {4, 38}}),
                         [](const auto& test) { return "Enters" + std::to_string(test.param.enters); });

TEST(TableEditor, LeftCellLosesTheHighlightAndIsWhiteOnBlack) {
    const auto run = runScript(toTable() + "123{Enter}");
    for (int c = 27; c <= 35; ++c) {
        EXPECT_EQ(run.display().cell(4, c).foreground, 15) << c;
        EXPECT_EQ(run.display().cell(4, c).background, 0) << c;
    }
}

TEST(TableEditor, DownFromTheErrorsReachesTheButton) {
    const auto run = runScript(toTable() + "3{Down}4{Down}");
    ASSERT_EQ(run.exitStatus, ExitStatus::keysRanOut);
    EXPECT_TRUE(buttonHighlighted(run));
    EXPECT_TRUE(greenSpots(run).empty());
    EXPECT_EQ(cellText(run, 1, 1), "       3 ");
    EXPECT_EQ(cellText(run, 2, 1), "       4 ");
    // only the words change colour, not the box
    EXPECT_EQ(run.display().cell(8, 56).background, 0);
    EXPECT_EQ(run.display().cell(8, 58).background, 0);
}

// Up from the button returns to the same position without reading back: a
// read-back of the button row would write over the button's words, and an
// Enter there would start the check.
TEST(TableEditor, UpFromTheButtonReturnsWithoutReadingBack) {
    const auto run = runScript(toTable() + "{Enter}{Enter}{Enter}{Down}5{Down}{Up}");
    ASSERT_EQ(run.exitStatus, ExitStatus::keysRanOut);
    EXPECT_EQ(greenSpots(run), (std::vector<std::pair<int, int>>{{6, 59}}));
    EXPECT_FALSE(buttonHighlighted(run));
    EXPECT_EQ(run.textAt(8, 56, 11), "│  КОНЕЦ  │");
    EXPECT_EQ(run.textAt(9, 56, 11), "│  ВВОДА  │");
    EXPECT_EQ(run.display().cell(8, 59).foreground, 15);
    EXPECT_EQ(run.textAt(25, 29, 23), "Введите числа в таблицу");
    EXPECT_EQ(cellText(run, 2, 4), "       5 ");
}

TEST(TableEditor, KeysOnTheButtonOtherThanUpAndEnterDoNothing) {
    const auto run = runScript(toTable() + "{Down}{Down}12. {Backspace}{Delete}{Left}{Right}{Down}x{Up}");
    ASSERT_EQ(run.exitStatus, ExitStatus::keysRanOut);
    EXPECT_EQ(greenSpots(run), (std::vector<std::pair<int, int>>{{6, 28}}));
    for (int row = 1; row <= 2; ++row)
        for (int column = 1; column <= 4; ++column) EXPECT_EQ(cellText(run, row, column), "         ");
    EXPECT_EQ(run.textAt(8, 56, 11), "│  КОНЕЦ  │");
    EXPECT_EQ(run.textAt(25, 29, 23), "Введите числа в таблицу");
}

}  // namespace

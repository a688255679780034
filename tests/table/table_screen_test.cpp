// The empty table as a visit begins: grid, button, legend, status line and
// the cursor on the m cell.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "table_runs.h"
#include "tests/support/golden.h"

using display::ExitStatus;

namespace {

using namespace table_tests;

// Row and column count from 1 and give the place of the text's first character. The text is UTF-8,
// so its byte length is not its width on screen.
struct Line {
    int row;
    int column;
    const char* text;
};

// One entry per row at most: the comparison below builds a whole row from each entry, so a second
// one for the same row would replace the first. Strings are compared byte for byte, look-alike
// letters included.
const std::vector<Line> kExpectedLines = {
    {1, 12, "┌─────────────┬─────────┬─────────┬─────────┬─────────┐"},
    {2, 12, "│ Обозначение │  m (гр) │ ⌂X (см) │  L (см) │ ⌂X'(см) │"},
    {3, 12, "├─────────────┼─────────┼─────────┼─────────┼─────────┤"},
    {4, 12, "│ Значение    │         │         │         │         │"},
    {5, 12, "├─────────────┼─────────┼─────────┼─────────┼─────────┤"},
    {6, 12, "│ ⌂А (⌂и + ⌂о)│         │         │         │         │"},
    {7, 12, "└─────────────┴─────────┴─────────┴─────────┼─────────┤"},
    {8, 56, "│  КОНЕЦ  │"},
    {9, 56, "│  ВВОДА  │"},
    {10, 56, "└─────────┘"},
    {13, 1, "m  - масса груза (1-200 гр)"},
    {14, 1, "⌂X - относительное удлинение резинки при отрыве каркаса от воды (1-60 см)"},
    {15, 1, "L  - периметр отрываемого каркаса (1-60 см)"},
    {16, 1, "⌂X'- относительное удлинение резинки при подвешивании груза (1-60 см)"},
    {17, 1, "⌂А - абсолютная погpешность (0-6)(измеpяется в тех же еденицах, что и величины)"},
    {25, 29, "Введите числа в таблицу"},
};

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx): "гр" is four bytes but counts
// as 2.
int characterCount(const std::string& utf8) {
    int count = 0;
    for (const char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

TEST(TableScreen, EveryLineInItsPlaceAndTheRestBlank) {
    const auto run = runScript(toTable());
    ASSERT_EQ(run.exitStatus, ExitStatus::keysRanOut);
    // Entry 0 is unused, so that indexes equal screen rows 1 to 25; rows without an expected line
    // stay 80 blanks.
    std::vector<std::string> expected(26, std::string(80, ' '));
    for (const auto& line : kExpectedLines) {
        const int length = characterCount(line.text);
        // Pads to 80 characters: row 8 gets 55 blanks, 11 characters and 81 - 56 - 11 = 14 blanks.
        // A text running past column 80 would make this count negative.
        expected[static_cast<std::size_t>(line.row)] =
            std::string(static_cast<std::size_t>(line.column - 1), ' ') + line.text +
            std::string(static_cast<std::size_t>(81 - line.column - length), ' ');
    }
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(run.rowText(row), expected[static_cast<std::size_t>(row)]) << row;
}

TEST(TableScreen, WhiteOnBlackWithTheCursorOnTheMass) {
    const auto run = runScript(toTable());
    const auto& d = run.display();
    EXPECT_EQ(d.mode(), display::Mode::text);
    for (const auto& line : kExpectedLines) {
        EXPECT_EQ(d.cell(line.row, line.column).foreground, 15) << line.row;
        EXPECT_EQ(d.cell(line.row, line.column).background, 0) << line.row;
    }
    // The loop samples only each line's first character, which on these rows is the box edge, so
    // the button's words need their own check.
    EXPECT_EQ(d.cell(8, 59).foreground, 15);
    EXPECT_EQ(d.cell(9, 63).foreground, 15);
    // Column 28 is the first position after the sign column, 10 * 1 + 17 = 27.
    EXPECT_EQ(greenSpots(run), (std::vector<std::pair<int, int>>{{4, 28}}));
    EXPECT_EQ(d.cell(4, 28).foreground, 15);
    EXPECT_EQ(d.charAt(4, 28), ' ');
}

// The result screen with the plus-minus glyph on row 19.
TEST(TableScreen, ResultPicture) {
    // All eight values are in range, so the check reaches the result without stopping at a
    // question.
    const auto run = runScript(fillAndCheck({"10", "2", "10", "5", ".1", ".1", ".1", ".1"}));
    ASSERT_EQ(run.exitStatus, ExitStatus::keysRanOut);
    testing_support::expectMatchesGolden("table", "result",
                                         host::screenImage(run.display().framebuffer(), display::kPalette));
}

}  // namespace

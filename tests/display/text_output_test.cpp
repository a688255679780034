// The rules of the text modes: mode changes, colours, printing, scrolling,
// tabs and reading cells back.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "display/cp866.h"
#include "display/machine.h"

using namespace display::literals;

namespace {

// Drives a display through a Machine and checks what it leaves at three levels: cursor and
// colours, text cells, and framebuffer pixels. Tests of this fixture start with a Machine of their
// own, so nothing carries over between them. Rows and columns count from 1 on a screen of 25 by 80
// cells, while pixels count from 0. TabTo works the same way from a table of cases, and the Cp866
// tests check text conversion without any display.
class TextOutput : public ::testing::Test {
protected:
    display::Machine machine;
    // Members are built in declaration order, so machine has to stay above the reference taken
    // from it.
    display::Display& d = machine.display;

    // Collects length cells as UTF-8, so the result can hold more bytes than length. Keep from +
    // length at 81 or less to stay on the row: row(25, 29, 7) reads columns 29 to 35.
    std::string row(int r, int from = 1, int length = 80) const {
        std::string out;
        for (int c = from; c < from + length; ++c) out += display::cellCodeToUtf8(d.cell(r, c).code);
        return out;
    }
};

TEST_F(TextOutput, TextModeRequestInTextModeChangesNothing) {
    d.setColors(14, 1);
    d.moveCursor(5, 7);
    d.printText("abc"_cp);
    d.setTextMode();
    EXPECT_EQ(d.foreground(), 14);
    EXPECT_EQ(d.background(), 1);
    EXPECT_EQ(d.cursorRow(), 5);
    // Starting at column 7, three characters leave the cursor at 10.
    EXPECT_EQ(d.cursorColumn(), 10);
    EXPECT_EQ(d.charAt(5, 7), 'a');
    EXPECT_EQ(d.cell(5, 7).background, 1);
}

TEST_F(TextOutput, RealModeChangesResetScreenColoursCursorAndWindow) {
    d.setColors(14, 1);
    d.printText("x"_cp);
    d.setGraphicsMode();
    EXPECT_EQ(d.foreground(), 15);
    EXPECT_EQ(d.background(), 0);
    EXPECT_EQ(d.cursorRow(), 1);
    EXPECT_EQ(d.cursorColumn(), 1);
    EXPECT_EQ(d.charAt(1, 1), 32);
    for (const auto p : d.framebuffer()) ASSERT_EQ(p, 0);

    d.setLogicalWindow(0, 0, 350, 200);
    // Entering graphics puts the foreground at 15, as checked above, so a 14 that survives the
    // second request shows that it did nothing.
    d.setColors(14, 0);
    d.setGraphicsMode();  // already in graphics: nothing happens
    EXPECT_TRUE(d.logicalWindow().has_value());
    EXPECT_EQ(d.foreground(), 14);

    // Puts non-zero pixels on the screen, so the check for an all-zero framebuffer has something
    // to catch.
    d.fillBox(0, 0, 10, 10, 4);
    d.setTextMode();
    EXPECT_EQ(d.foreground(), 7);
    EXPECT_EQ(d.background(), 0);
    EXPECT_FALSE(d.logicalWindow().has_value());
    for (const auto p : d.framebuffer()) ASSERT_EQ(p, 0);
}

TEST_F(TextOutput, ClearScreenInTextModeShowsTheCurrentBackgroundEverywhere) {
    d.setColors(14, 1);
    d.moveCursor(10, 10);
    d.clearScreen();
    EXPECT_EQ(d.cursorRow(), 1);
    EXPECT_EQ(d.cursorColumn(), 1);
    EXPECT_EQ(d.foreground(), 14);
    EXPECT_EQ(d.background(), 1);
    for (int r = 1; r <= 25; ++r) {
        EXPECT_EQ(d.charAt(r, 1), 32);
        EXPECT_EQ(d.cell(r, 80).background, 1);
    }
    for (const auto p : d.framebuffer()) ASSERT_EQ(p, 1);
}

TEST_F(TextOutput, GraphicsTextIsOpaqueAndBlanksEraseIt) {
    d.setGraphicsMode();
    // Colour 4 is neither the text's foreground nor its background, so any pixel the printing
    // leaves alone can be told apart.
    d.fillBox(0, 0, 639, 349, 4);
    d.moveCursor(2, 3);
    d.printText("Ш"_cp);
    // the cell x 16..23, y 14..27: glyph pixels white, the rest black
    int white = 0, black = 0;
    // A cell is 8 by 14 pixels, so row 2, column 3 starts at x = (3 - 1) * 8 = 16 and y = (2 - 1)
    // * 14 = 14.
    for (int y = 14; y < 28; ++y)
        for (int x = 16; x < 24; ++x) {
            white += d.pixel(x, y) == 15;
            black += d.pixel(x, y) == 0;
        }
    EXPECT_GT(white, 10);
    // The two counts must add up to all 112 pixels; one pixel of colour 4 showing through would
    // break the sum.
    EXPECT_EQ(white + black, 8 * 14);
    EXPECT_EQ(d.pixel(15, 14), 4);
    EXPECT_EQ(d.pixel(24, 14), 4);

    d.moveCursor(2, 3);
    // The first blank erases the glyph; the second covers x 24 to 31, which still held colour 4.
    d.printText("  "_cp);
    for (int y = 14; y < 28; ++y)
        for (int x = 16; x < 32; ++x) ASSERT_EQ(d.pixel(x, y), 0) << x << "," << y;
}

TEST_F(TextOutput, PrintLineOnRow25ScrollsTheTextAreaAndKeepsRow25) {
    d.moveCursor(1, 1);
    d.printText("top"_cp);
    d.moveCursor(24, 1);
    d.printText("row24"_cp);
    d.moveCursor(25, 29);
    d.printLine("Введите"_cp);
    EXPECT_EQ(row(25, 29, 7), "Введите");
    // The cursor goes to row 24, the last row that scrolls, and not to row 25. What stood on row
    // 24 is now on row 23.
    EXPECT_EQ(d.cursorRow(), 24);
    EXPECT_EQ(d.cursorColumn(), 1);
    EXPECT_EQ(row(23, 1, 5), "row24");
    EXPECT_EQ(row(24, 1, 5), "     ");
    EXPECT_EQ(d.charAt(1, 1), 32);  // "top" scrolled away
}

TEST_F(TextOutput, PrintLineOnRow24ScrollsInTheCurrentColours) {
    d.setColors(14, 2);
    d.moveCursor(24, 1);
    d.printLine("last"_cp);
    EXPECT_EQ(d.cursorRow(), 24);
    EXPECT_EQ(row(23, 1, 4), "last");
    EXPECT_EQ(d.cell(24, 40).background, 2);
    EXPECT_EQ(d.cell(25, 40).background, 0);  // row 25 never scrolls
}

TEST_F(TextOutput, EightyCharactersFillTheRowAndTheNextCharacterWraps) {
    d.moveCursor(3, 1);
    d.printText(std::string(80, 'a'));
    EXPECT_EQ(d.cursorRow(), 3);
    EXPECT_EQ(d.cursorColumn(), 1);
    // The wrap is held back: the raw column is 81 and the row still 3, while cursorColumn reports
    // 1. Only the next character moves to row 4.
    EXPECT_EQ(d.rawCursorColumn(), 81);
    EXPECT_EQ(d.charAt(4, 1), 32);
    d.printText("b"_cp);
    EXPECT_EQ(d.charAt(3, 80), 'a');
    EXPECT_EQ(d.charAt(4, 1), 'b');
    EXPECT_EQ(d.cursorRow(), 4);
    EXPECT_EQ(d.cursorColumn(), 2);
}

TEST_F(TextOutput, ColumnEightyOnRow25StaysOnRow25) {
    d.moveCursor(25, 1);
    d.printText(std::string(80, 'z'));
    EXPECT_EQ(d.cursorRow(), 25);
    EXPECT_EQ(d.cursorColumn(), 1);
    d.moveCursor(25, 5);
    EXPECT_EQ(d.charAt(25, 80), 'z');
}

struct TabCase {
    int startColumn;  // 0: straight after a printLine
    // Otherwise the column the cursor stands in before tabTo, reached by printing startColumn - 1
    // characters from column 1.
    int target;
    int blanksWritten;
    // 0 means that the cursor stays on its row.
    int rowAfter;
};

void PrintTo(const TabCase& c, std::ostream* os) {
    *os << "from column " << c.startColumn << " to " << c.target << ": " << c.blanksWritten << " blanks, row "
        << c.rowAfter;
}

class TabTo : public ::testing::TestWithParam<TabCase> {};

TEST_P(TabTo, WritesBlanksUpToTheColumn) {
    display::Machine machine;
    auto& d = machine.display;
    const TabCase c = GetParam();
    d.moveCursor(5, 1);
    if (c.startColumn == 0) d.printLine("x"_cp);
    else d.printText(std::string(static_cast<std::size_t>(c.startColumn - 1), 'x'));
    // This must come after the x's are printed, so that background 1 marks nothing but the blanks
    // of tabTo.
    d.setColors(7, 1);  // the blanks of tabTo show in blue
    const int row = d.cursorRow();
    d.tabTo(c.target);
    EXPECT_EQ(d.cursorRow(), c.rowAfter == 0 ? row : c.rowAfter);
    EXPECT_EQ(d.cursorColumn(), c.target);
    int blue = 0;
    // Counts on the row where the cursor ended. From column 30 to 19 that is the new row 6, with
    // blanks in columns 1 to 18; from 5 to 80 it is columns 5 to 79, which makes 75.
    for (int col = 1; col <= 80; ++col) blue += d.cell(d.cursorRow(), col).background == 1;
    EXPECT_EQ(blue, c.blanksWritten);
}

INSTANTIATE_TEST_SUITE_P(Cases, TabTo,
                         ::testing::Values(TabCase{0, 19, 18, 6},   // after printLine: 18 blanks
                                           TabCase{10, 10, 0, 0},   // already there: nothing
                                           TabCase{30, 19, 18, 6},  // past it: a new line first
                                           TabCase{5, 80, 75, 0}),
                         [](const auto& test) {
    // GoogleTest needs names that are unique and free of spaces, so two cases may not share both
    // start and target.
    const auto& c = test.param;
    return (c.startColumn == 0 ? std::string("AfterALine") : "FromColumn" + std::to_string(c.startColumn)) + "_To" +
           std::to_string(c.target);
});

TEST_F(TextOutput, CharAtReadsCodesAndClearedCellsReadAsBlank) {
    d.moveCursor(7, 40);
    d.printText("⌂Ю"_cp);
    EXPECT_EQ(d.charAt(7, 40), 0x7F);
    EXPECT_EQ(d.charAt(7, 41), 0x9E);
    d.clearScreen();
    EXPECT_EQ(d.charAt(7, 40), 32);
}

TEST_F(TextOutput, PlusMinusHasItsOwnCellCode) {
    d.printText("1 ± 2"_cp);
    EXPECT_EQ(d.cell(1, 3).code, display::kPlusMinusCell);
    EXPECT_EQ(display::cellCodeToUtf8(d.cell(1, 3).code), "±");
}

TEST(Cp866, LiteralsConvertAtCompileTime) {
    constexpr std::string_view text = "МEHЮ ⌂X'"_cp;
    // One byte per character: the eight characters give size 8, although several take more than
    // one byte in UTF-8.
    static_assert(text.size() == 8);
    // Plain char may be signed, and 0x8C would then compare as a negative number without the cast.
    EXPECT_EQ(static_cast<unsigned char>(text[0]), 0x8C);  // Cyrillic М
    EXPECT_EQ(text[1], 'E');                               // Latin E
    EXPECT_EQ(static_cast<unsigned char>(text[3]), 0x9E);  // Ю
    EXPECT_EQ(static_cast<unsigned char>(text[5]), 0x7F);  // the house
    EXPECT_EQ(static_cast<unsigned char>("рё№"_cp[0]), 0xE0);
    EXPECT_EQ(static_cast<unsigned char>("рё№"_cp[1]), 0xF1);
    EXPECT_EQ(static_cast<unsigned char>("рё№"_cp[2]), 0xFC);
}

TEST(Cp866, RuntimeConversionRejectsWhatTheCodePageLacks) {
    EXPECT_EQ(display::utf8ToCp866("нт"), std::optional<std::string>("\xAD\xE2"));
    EXPECT_FALSE(display::utf8ToCp866("€").has_value());
    // 0xD0 opens a two-byte sequence whose second byte is absent, so the result is empty and not a
    // partial string.
    EXPECT_FALSE(display::utf8ToCp866("\xD0").has_value());  // cut UTF-8
}

}  // namespace

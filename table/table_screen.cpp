/*
 * Draws the measurement table in text mode and afterwards rewrites single parts of it in place.
 * drawTableScreen lays down the invitation, the grid and the legend, so it has to run before the
 * other calls change a cell, the button or the status line. The calls for a cell and for the
 * status line set no colours, so their caller picks them first. Texts are CP866, one byte a
 * character, which is why string sizes here count screen columns.
 */
#include "table/table_screen.h"

#include <array>
#include <string>

#include "display/colours.h"
#include "display/cp866.h"
#include "display/placed_text.h"
#include "table/number_format.h"
#include "table/table_geometry.h"

namespace table {

namespace colour = display::colour;

using namespace display::literals;

namespace {

constexpr int kInvitationColumn = 29;

// Column 56 is the left border of the last column, so the three short rows hang the button under
// it.
constexpr std::array<display::PlacedText, 10> kGridLines = {{
    {1, 12, "┌─────────────┬─────────┬─────────┬─────────┬─────────┐"_cp},
    {2, 12, "│ Обозначение │  m (гр) │ ⌂X (см) │  L (см) │ ⌂X'(см) │"_cp},
    {3, 12, "├─────────────┼─────────┼─────────┼─────────┼─────────┤"_cp},
    {4, 12, "│ Значение    │         │         │         │         │"_cp},
    {5, 12, "├─────────────┼─────────┼─────────┼─────────┼─────────┤"_cp},
    {6, 12, "│ ⌂А (⌂и + ⌂о)│         │         │         │         │"_cp},
    {7, 12, "└─────────────┴─────────┴─────────┴─────────┼─────────┤"_cp},
    {8, 56, "│  КОНЕЦ  │"_cp},
    {9, 56, "│  ВВОДА  │"_cp},
    {10, 56, "└─────────┘"_cp},
}};

// Printed one after the other below the grid, from column 1 of row 13.
constexpr std::array<std::string_view, 5> kLegend = {
    "m  - масса груза (1-200 гр)"_cp,
    "⌂X - относительное удлинение резинки при отрыве каркаса от воды (1-60 см)"_cp,
    "L  - периметр отрываемого каркаса (1-60 см)"_cp,
    "⌂X'- относительное удлинение резинки при подвешивании груза (1-60 см)"_cp,
    "⌂А - абсолютная погpешность (0-6)(измеpяется в тех же еденицах, что и величины)"_cp,
};

// The same words at the same cells as in kGridLines: the border at column 56 and two blanks put
// them at column 59. If the two drift apart, buttonShown fails on a freshly drawn table.
constexpr std::array<display::PlacedText, 2> kButtonWords = {{
    {kButtonWordsRow, kButtonWordsColumn, "КОНЕЦ"_cp},
    {kButtonWordsRow + 1, kButtonWordsColumn, "ВВОДА"_cp},
}};

constexpr int kStatusWidth = 79;
// The sign column and the seven typing positions after it; the cell's ninth column keeps its
// blank.
constexpr std::size_t kCellTextWidth = 8;

}  // namespace

void drawTableScreen(display::Display& display) {
    display.setColors(colour::white, colour::black);
    display.clearScreen();
    // Row 25 lies outside the scrolling rows: the scroll that this line's end
    // causes moves only the still empty rows above.
    display.moveCursor(kStatusRow, kInvitationColumn);
    display.printLine(kInvitation);
    display::printTexts(display, kGridLines);
    display.printLine({});  // rows 11 and 12 stay empty
    display.printLine({});
    // The legend has no positions of its own: it runs on from the cursor, so a change to the lines
    // printed above moves it.
    for (const auto text : kLegend) display.printLine(text);
}

bool buttonShown(const display::Display& display) {
    for (const auto& words : kButtonWords)
        if (!display::showsText(display, words.row, words.column, words.text)) return false;
    return true;
}

void showButtonWords(display::Display& display, int foreground, int background) {
    display.setColors(foreground, background);
    display::printTexts(display, kButtonWords);
}

void showCellValue(display::Display& display, int tableRow, int column, float value) {
    std::string text = value != 0 ? formatNumber(value) : std::string{};
    // A text of 3 characters gets 5 blanks in front; one of 10 loses its first 2, so the last
    // digits are the ones kept.
    if (text.size() < kCellTextWidth) text.insert(0, kCellTextWidth - text.size(), ' ');
    else text.erase(0, text.size() - kCellTextWidth);
    display.moveCursor(screenRowOf(tableRow), signColumnOf(column));
    display.printLine(text);
}

void showStatus(display::Display& display, std::string_view text, int textColumn) {
    // Columns count from 1, so textColumn must be at least 1. With 29, 28 blanks come before the
    // text.
    std::string line(static_cast<std::size_t>(textColumn - 1), ' ');
    line += text;
    // Pads a short line, which wipes what the row showed before, and cuts a long one at column 79.
    line.resize(kStatusWidth, ' ');
    display.moveCursor(kStatusRow, 1);
    display.printText(line);
}

}  // namespace table

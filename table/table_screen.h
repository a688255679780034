// The table screen: the grid of the four quantities and their errors, the
// button under the last column, the legend and the status line on row 25.
#pragma once

#include <string_view>

#include "display/cp866.h"
#include "display/display.h"

namespace table {

// The invitation of the status line; the table shows it from column 29, and
// after a change was asked for one column further right.
inline constexpr std::string_view kInvitation = [] {
    using namespace display::literals;
    return "Введите числа в таблицу"_cp;
}();

// The range question after the value's name on the status line, followed by
// "Y/N)".
inline constexpr std::string_view kChangeQuestion = [] {
    using namespace display::literals;
    return ". Хотите изменить? ("_cp;
}();

// The status line under the result or the verdict, from column 1.
inline constexpr std::string_view kPressSpace = [] {
    using namespace display::literals;
    return "Нажмите пробел."_cp;
}();

// The button's words, one above the other from this cell.
inline constexpr int kButtonWordsRow = 8;
inline constexpr int kButtonWordsColumn = 59;

// The empty table in white on black, with "Введите числа в таблицу" on the
// status line.
void drawTableScreen(display::Display& display);

// The button's two words in the given colours: white on black while the
// cursor is in the table, yellow on green while it is on the button.
void showButtonWords(display::Display& display, int foreground, int background);

// Whether the screen shows the button's two words where they stand.
bool buttonShown(const display::Display& display);

// The number right-aligned in its cell, ending on the cell's last typing
// position; 0 shows as an empty cell. Written in the colours in force.
void showCellValue(display::Display& display, int tableRow, int column, float value);

// A 79-character status line from column 1 of row 25: blanks, the text from
// `textColumn`, blanks to column 79. Written in the colours in force.
void showStatus(display::Display& display, std::string_view text, int textColumn = 1);

}  // namespace table

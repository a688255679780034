/*
 * Judges a display against fixed rules and returns the first breach as a message, an empty string
 * meaning that none was found. screenFault goes from the general to the particular: the cursor and
 * current colours, the cells, the pixels when asked, and in text mode the layout of the screen
 * that recogniseTextScreen finds. The layouts are tables of code-page-866 strings with their
 * places, compared with the display cell by cell. The display is only read, and nothing is kept
 * between calls.
 */
#include "fuzz/screen_check.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "display/cp866.h"

namespace fuzz {

using namespace display::literals;

namespace {

// The text holds one code-page-866 byte for each cell, so byte i belongs at column + i; rows and
// columns count from 1. UTF-8 text would not do here, as a Cyrillic letter takes two bytes in it.
struct TextAt {
    int row;
    int column;
    std::string_view text;
};

// Compares codes only, not colours, so a highlighted menu item matches too. The cast matters:
// Cyrillic bytes are above 127, and where char is signed they would be negative and differ from
// the cell's code.
bool shows(const display::Display& display, const TextAt& at) {
    for (std::size_t i = 0; i < at.text.size(); ++i)
        if (display.cell(at.row, at.column + static_cast<int>(i)).code != static_cast<unsigned char>(at.text[i]))
            return false;
    return true;
}

std::string where(int row, int column) {
    return " at row " + std::to_string(row) + ", column " + std::to_string(column);
}

// --- the menu ---

constexpr TextAt kMenuTop{7, 21, "┌─────────── МEHЮ ────────────┐"_cp};
constexpr TextAt kMenuBottom{12, 21, "└─────────────────────────────┘"_cp};
constexpr std::array<TextAt, 4> kMenuItems = {{
    {8, 23, "Oписaниe выпoлнeния paбoты"_cp},
    {9, 23, "Гpaфичeскoe oписaниe paбoты"_cp},
    {10, 28, "Bыxoд к тaблицe"_cp},
    {11, 29, "Конец работы"_cp},
}};
constexpr int kHighlightBackground = 1;

std::string menuFault(const display::Display& display) {
    int highlighted = 0;
    for (const auto& item : kMenuItems) {
        if (!shows(display, item)) return "a menu item is not whole" + where(item.row, item.column);
        for (std::size_t i = 0; i < item.text.size(); ++i) {
            const auto& cell = display.cell(item.row, item.column + static_cast<int>(i));
            // The item's first cell sets the background that its other cells must share, so a
            // highlight covering half an item is caught here. The foreground must be 14 whether
            // the item is highlighted or not.
            if (cell.background != display.cell(item.row, item.column).background || cell.foreground != 14)
                return "a menu item is not in one colour" + where(item.row, item.column + static_cast<int>(i));
        }
        const int background = display.cell(item.row, item.column).background;
        if (background == kHighlightBackground) ++highlighted;
        else if (background != 0) return "a menu item on background " + std::to_string(background);
    }
    if (highlighted != 1) return std::to_string(highlighted) + " menu items highlighted instead of one";
    return {};
}

// --- the table ---

constexpr TextAt kTableTop{1, 12, "┌─────────────┬─────────┬─────────┬─────────┬─────────┐"_cp};
constexpr TextAt kTableHeading{2, 12, "│ Обозначение │  m (гр) │ ⌂X (см) │  L (см) │ ⌂X'(см) │"_cp};
// Row 9 is not here: tableFault checks it through kSecondButtonWord, with a message of its own.
// Rows 4 and 6 stop at the border in column 26, since the cells' changing contents follow it.
constexpr std::array<TextAt, 9> kTableLines = {{
    kTableTop,
    kTableHeading,
    {3, 12, "├─────────────┼─────────┼─────────┼─────────┼─────────┤"_cp},
    {4, 12, "│ Значение    │"_cp},
    {5, 12, "├─────────────┼─────────┼─────────┼─────────┼─────────┤"_cp},
    {6, 12, "│ ⌂А (⌂и + ⌂о)│"_cp},
    {7, 12, "└─────────────┴─────────┴─────────┴─────────┼─────────┤"_cp},
    {8, 56, "│  КОНЕЦ  │"_cp},
    {10, 56, "└─────────┘"_cp},
}};
constexpr TextAt kSecondButtonWord{9, 56, "│  ВВОДА  │"_cp};
constexpr std::array<int, 2> kCellRows = {4, 6};
constexpr std::array<int, 5> kCellBorderColumns = {26, 36, 46, 56, 66};
constexpr std::string_view kNumberCharacters = " 0123456789.E+-";

std::string tableFault(const display::Display& display) {
    for (const auto& line : kTableLines)
        if (!shows(display, line)) return "the table's lines are broken" + where(line.row, line.column);
    if (!shows(display, kSecondButtonWord)) return "the table's button is broken" + where(9, 56);
    for (const int row : kCellRows) {
        for (const int column : kCellBorderColumns)
            if (display.cell(row, column).code != static_cast<unsigned char>("│"_cp[0]))
                return "a cell border is overwritten" + where(row, column);
        // Walks columns 27 to 65 without the borders at 36, 46 and 56, which leaves four cells of
        // nine columns. Only the characters are checked, not whether they form a number; a blank
        // is allowed, so an empty cell passes.
        for (int column = kCellBorderColumns.front() + 1; column < kCellBorderColumns.back(); ++column) {
            if (std::find(kCellBorderColumns.begin(), kCellBorderColumns.end(), column) != kCellBorderColumns.end())
                continue;
            const int code = display.cell(row, column).code;
            // The range test has to come first: the cast to char keeps only the low byte, so a
            // code of 304 would pass as 48, the digit 0.
            if (code > 255 || kNumberCharacters.find(static_cast<char>(code)) == std::string_view::npos)
                return "a cell holds a character that is not part of a number" + where(row, column);
        }
    }
    return {};
}

// --- the text description ---

constexpr TextAt kDescriptionPrompt{20, 30, "НАЖМИТЕ ПРОБЕЛ"_cp};
constexpr TextAt kDescriptionFirstLine{5, 1, "Перед началом выполнения"_cp};

// --- every screen ---

constexpr int kResultRow = 19;

std::string cellFault(const display::Display& display) {
    // In graphics mode a cell's background is never shown: the glyph's
    // surroundings are always black.
    const int highestBackground = display.mode() == display::Mode::text ? 7 : 255;
    for (int row = 1; row <= display::kTextRows; ++row) {
        for (int column = 1; column <= display::kTextColumns; ++column) {
            const auto& cell = display.cell(row, column);
            // A cell within all ranges is done with here; the tests below find out which rule
            // another one breaks. A plus-minus sign on the result row passes the code tests, but
            // its colours are still checked.
            if (cell.code <= 255 && cell.foreground <= 15 && cell.background <= highestBackground) continue;
            if (cell.code == display::kPlusMinusCell && row != kResultRow)
                return "a plus-minus sign off the result line" + where(row, column);
            if (cell.code > 255 && cell.code != display::kPlusMinusCell)
                return "cell code " + std::to_string(cell.code) + where(row, column);
            if (cell.foreground > 15) return "foreground " + std::to_string(cell.foreground) + where(row, column);
            if (cell.background > highestBackground)
                return "background " + std::to_string(cell.background) + where(row, column);
        }
    }
    return {};
}

std::string stateFault(const display::Display& display) {
    if (display.cursorRow() < 1 || display.cursorRow() > display::kTextRows)
        return "cursor row " + std::to_string(display.cursorRow());
    // The raw column may stand one past the last column, while the row must stay on the screen.
    if (display.rawCursorColumn() < 1 || display.rawCursorColumn() > display::kTextColumns + 1)
        return "cursor column " + std::to_string(display.rawCursorColumn());
    if (display.foreground() < 0 || display.foreground() > 15)
        return "current foreground " + std::to_string(display.foreground());
    const int highestBackground = display.mode() == display::Mode::text ? 7 : 0;
    if (display.background() < 0 || display.background() > highestBackground)
        return "current background " + std::to_string(display.background());
    return {};
}

std::string pixelFault(const display::Display& display) {
    const auto& pixels = display.framebuffer();
    const auto bad = std::find_if(pixels.begin(), pixels.end(), [](std::uint8_t p) { return p > 15; });
    if (bad == pixels.end()) return {};
    // Pixels lie row by row from x 0, y 0, so an index equal to kScreenWidth means x 0, y 1.
    const auto index = static_cast<int>(bad - pixels.begin());
    return "pixel colour " + std::to_string(*bad) + " at x " + std::to_string(index % display::kScreenWidth) + ", y " +
           std::to_string(index / display::kScreenWidth);
}

}  // namespace

TextScreen recogniseTextScreen(const display::Display& display) {
    if (display.mode() != display::Mode::text) return TextScreen::none;
    // The menu and the table are recognised by two lines each, not by their whole layout, so
    // damage elsewhere still leads to menuFault or tableFault and a precise message.
    if (shows(display, kMenuTop) && shows(display, kMenuBottom)) return TextScreen::menu;
    if (shows(display, kTableTop) && shows(display, kTableHeading)) return TextScreen::table;
    if (shows(display, kDescriptionPrompt) && shows(display, kDescriptionFirstLine)) return TextScreen::textDescription;
    return TextScreen::none;
}

std::string screenFault(const display::Display& display, bool checkPixels) {
    if (auto fault = stateFault(display); !fault.empty()) return fault;
    if (auto fault = cellFault(display); !fault.empty()) return fault;
    if (checkPixels)
        if (auto fault = pixelFault(display); !fault.empty()) return fault;
    if (display.mode() != display::Mode::text) return {};
    switch (recogniseTextScreen(display)) {
    case TextScreen::menu:
        return menuFault(display);
    case TextScreen::table:
        return tableFault(display);
    case TextScreen::textDescription:
        return {};
    case TextScreen::none:
        break;
    }
    return "a text screen that is none of the menu, the text description and the table";
}

}  // namespace fuzz

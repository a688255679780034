#include "table/table_pointing.h"

#include <string_view>

#include "display/keyboard.h"
#include "display/placed_text.h"
#include "table/table_geometry.h"
#include "table/table_screen.h"

namespace table {

namespace {

constexpr int kScreenColumns = 80;
// Between the two sides of the button's frame, on the rows of its words.
constexpr int kButtonFirstColumn = kButtonWordsColumn - 2;
constexpr int kButtonLastColumn = kButtonWordsColumn + 6;

using Keys = std::vector<std::string>;

const std::string kEnter = "\r";

// The typing positions of a row in the order Left and Right walk them:
// seven of each cell, the gaps between cells left out.
int stepsFromStart(int position) { return 7 * ((position - 1) / 10) + (position - 1) % 10; }

void addKeys(Keys& keys, int count, char scanCode) {
    for (int i = 0; i < count; ++i) keys.push_back(display::extendedKey(scanCode));
}

// The status line from column 1, as code page 866.
std::string statusLine(const display::Display& display) {
    std::string text;
    for (int c = 1; c <= kScreenColumns; ++c) text += static_cast<char>(display.charAt(kStatusRow, c));
    return text;
}

// The answer that a point on the range question gives, if the question is
// asked: "Y" or "N", or none off them.
std::optional<Keys> answerAtPoint(const display::Display& display, int row, int column) {
    const std::string status = statusLine(display);
    const std::string question = std::string(kChangeQuestion) + "Y/N)";
    const auto at = status.find(question);
    if (at == std::string::npos) return std::nullopt;
    if (row != kStatusRow) return Keys{};
    const int yesColumn = static_cast<int>(at + kChangeQuestion.size()) + 1;
    if (column == yesColumn) return Keys{"Y"};
    if (column == yesColumn + 2) return Keys{"N"};
    return Keys{};
}

// The cell (table row, column) under a point, if any.
struct CellPlace {
    int tableRow;
    int column;
};
std::optional<CellPlace> cellAtPoint(int row, int column) {
    for (int tableRow = kValueRow; tableRow <= kErrorRow; ++tableRow)
        for (int k = 1; k <= kColumnCount; ++k)
            if (row == screenRowOf(tableRow) && column >= signColumnOf(k) && column < signColumnOf(k) + kCellWidth)
                return CellPlace{tableRow, k};
    return std::nullopt;
}

bool onButton(int row, int column) {
    const bool buttonRow = row == kButtonWordsRow || row == kButtonWordsRow + 1;
    return buttonRow && column >= kButtonFirstColumn && column <= kButtonLastColumn;
}

Keys pressButton(const TableCursor& cursor) {
    Keys keys;
    addKeys(keys, kButtonRow - cursor.row, display::scan::down);
    keys.push_back(kEnter);
    return keys;
}

}  // namespace

Keys arrowsToCell(const TableCursor& cursor, int tableRow, int column) {
    Keys keys;
    int row = cursor.row;
    if (row == kButtonRow) {
        addKeys(keys, 1, display::scan::up);
        row = kErrorRow;
    }
    if (row != tableRow) addKeys(keys, 1, tableRow > row ? display::scan::down : display::scan::up);
    const int steps = stepsFromStart(firstPositionOf(column)) - stepsFromStart(cursor.position);
    addKeys(keys, steps > 0 ? steps : -steps, steps > 0 ? display::scan::right : display::scan::left);
    return keys;
}

std::optional<Keys> tableKeysForPoint(const context::Program& program, int row, int column) {
    const auto& display = program.machine.display;
    if (display.mode() != display::Mode::text || !buttonShown(display)) return std::nullopt;
    if (auto answer = answerAtPoint(display, row, column)) return answer;
    if (display::showsText(display, kStatusRow, 1, kPressSpace)) return Keys{" "};
    const auto& cursor = program.state.table.cursor;
    if (onButton(row, column)) return pressButton(cursor);
    if (const auto cell = cellAtPoint(row, column)) return arrowsToCell(cursor, cell->tableRow, cell->column);
    return Keys{};
}

}  // namespace table

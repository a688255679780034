#include "table/table_editor.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "display/colours.h"
#include "display/cp866.h"
#include "display/keyboard.h"
#include "table/number_format.h"
#include "table/table_geometry.h"
#include "table/table_screen.h"

namespace table {

namespace colour = display::colour;
using namespace display::literals;

namespace {

// Steps across the gaps between two columns, in either direction, tried in
// this order.
struct PositionJump {
    int from;
    int to;
};
constexpr std::array<PositionJump, 6> positionJumps = {{{8, 11}, {18, 21}, {28, 31}, {30, 27}, {20, 17}, {10, 7}}};

// A position belongs to the column of the first limit above it.
struct CellBound {
    int limit;
    int column;
};
constexpr std::array<CellBound, 4> cellBounds = {{{9, 1}, {19, 2}, {29, 3}, {39, 4}}};

constexpr char kEnter = '\r';
constexpr char kBackspace = '\b';
constexpr char kPoint = '.';
constexpr char kComma = ',';
constexpr char kBlank = ' ';
constexpr char kNoScan = 0;

// The keys a number cell takes exactly as the decimal point (on the
// button they stay what they are).
constexpr std::array<char, 5> kPointKeys = {
    // A decimal comma: where commas are the custom, "1,1" must not turn into 11.
    kComma,
    // The Latin point key in a Russian layout, and with Shift: a pupil who
    // has not switched layouts types "2ю5" for 2.5, which must not become 25.
    "ю"_cp[0],
    "Ю"_cp[0],
    // The Latin comma key in a Russian layout, and with Shift: the comma of
    // a pupil who has not switched layouts.
    "б"_cp[0],
    "Б"_cp[0],
};

bool standsForPoint(const std::string& keyText) {
    return keyText.size() == 1 && std::find(kPointKeys.begin(), kPointKeys.end(), keyText[0]) != kPointKeys.end();
}

// What a key means, read before anything on the screen changes.
struct KeyReading {
    char scanChar = kNoScan;  // the scan code of an extended key
    int keyCode = 0;          // the code of the key text's first character
    int underCode = 0;        // what the cursor spot shows
    int leftCode = 0;         // what the column left of it shows
    bool enterPressed = false;
};

bool inTable(const TableCursor& cursor) { return cursor.row == kValueRow || cursor.row == kErrorRow; }

int lastPositionOfColumn(int position) { return 10 * ((position - 1) / 10) + 7; }

void writeSpot(display::Display& display, int row, int column, char shown, int background) {
    display.moveCursor(row, column);
    display.setColors(colour::white, background);
    display.printLine(std::string_view(&shown, 1));
}

// Writes again what a spot shows, in white on the given background.
void repaintSpot(display::Display& display, int row, int column, int background) {
    writeSpot(display, row, column, static_cast<char>(display.charAt(row, column)), background);
}

void showCursor(display::Display& display, TableCursor& cursor) {
    repaintSpot(display, screenRowOf(cursor.previousRow), screenColumnOf(cursor.previousPosition), colour::black);
    if (inTable(cursor)) {
        showButtonWords(display, colour::white, colour::black);
        repaintSpot(display, screenRowOf(cursor.row), screenColumnOf(cursor.position), colour::green);
    } else {
        showButtonWords(display, colour::yellow, colour::green);
    }
    display.setColors(colour::white, colour::black);
    cursor.previousRow = cursor.row;
    cursor.previousPosition = cursor.position;
}

KeyReading readKey(context::Program& program) {
    auto& keyText = program.state.keyText;
    do {
        keyText = program.keyboard().pollKey();
    } while (keyText.empty());
    const auto& cursor = program.state.table.cursor;
    if (inTable(cursor) && standsForPoint(keyText)) keyText = std::string(1, kPoint);

    const auto& display = program.display();
    const int row = screenRowOf(cursor.row);
    const int column = screenColumnOf(cursor.position);
    return KeyReading{
        .scanChar = keyText.size() > 1 ? keyText[1] : kNoScan,
        .keyCode = static_cast<unsigned char>(keyText[0]),
        .underCode = display.charAt(row, column),
        .leftCode = display.charAt(row, column - 1),
        .enterPressed = keyText == std::string(1, kEnter),
    };
}

// A typed character appears at the cursor in white on green, and the cursor
// moves on in the same pass.
void typeAtCursor(display::Display& display, const TableCursor& cursor, char typed, KeyReading& key) {
    writeSpot(display, screenRowOf(cursor.row), screenColumnOf(cursor.position), typed, colour::green);
    display.setColors(colour::white, colour::black);
    key.scanChar = display::scan::right;
}

// Every position of the column from `from` on takes what its right neighbour
// shows; the column after the last position gives a blank.
void shiftColumnLeft(display::Display& display, int screenRow, int from, int last) {
    display.setColors(colour::white, colour::black);
    for (int j = from; j <= last; ++j) {
        const char shown = static_cast<char>(display.charAt(screenRow, screenColumnOf(j + 1)));
        display.moveCursor(screenRow, screenColumnOf(j));
        display.printLine(std::string_view(&shown, 1));
    }
    display.moveCursor(screenRow, screenColumnOf(last + 1));
    display.printLine(std::string_view(&kBlank, 1));
}

void typeDigitOrBlank(display::Display& display, TableCursor& cursor, const std::string& keyText, KeyReading& key) {
    const bool digit = key.keyCode >= '0' && key.keyCode <= '9';
    if (!inTable(cursor) || !(digit || keyText == std::string(1, kBlank))) return;
    typeAtCursor(display, cursor, keyText[0], key);
    if (key.underCode == kPoint) cursor.pointMark = 0;
}

void eraseLeft(display::Display& display, TableCursor& cursor, KeyReading& key) {
    if (!inTable(cursor) || key.keyCode != kBackspace || (cursor.position - 1) % 10 == 0) return;
    shiftColumnLeft(display, screenRowOf(cursor.row), cursor.position - 1, lastPositionOfColumn(cursor.position));
    key.scanChar = display::scan::left;
    if (key.leftCode == kPoint) cursor.pointMark = 0;
}

void eraseUnder(display::Display& display, TableCursor& cursor, const KeyReading& key) {
    if (!inTable(cursor) || key.scanChar != display::scan::del || (cursor.position - 7) % 10 == 0) return;
    shiftColumnLeft(display, screenRowOf(cursor.row), cursor.position, lastPositionOfColumn(cursor.position));
    if (key.underCode == kPoint) cursor.pointMark = 0;
}

void typePoint(display::Display& display, TableCursor& cursor, const std::string& keyText, KeyReading& key) {
    if (!inTable(cursor) || keyText != std::string(1, kPoint) || cursor.pointMark != 0) return;
    typeAtCursor(display, cursor, kPoint, key);
    cursor.pointMark = 1;
}

void moveDown(TableCursor& cursor, std::string& keyText, const KeyReading& key) {
    if (key.scanChar != display::scan::down) return;
    if (++cursor.row > kButtonRow) cursor.row = kButtonRow;
    else keyText = std::string(1, kEnter);
}

// Up from the button comes back to table row 2 without leaving a cell.
void moveUp(TableCursor& cursor, std::string& keyText, const KeyReading& key) {
    if (key.scanChar != display::scan::up) return;
    if (--cursor.row < kValueRow) cursor.row = kValueRow;
    else if (cursor.previousRow != kButtonRow) keyText = std::string(1, kEnter);
}

void moveAlongRow(TableCursor& cursor, const KeyReading& key) {
    if (cursor.row == kButtonRow) return;
    if (key.scanChar == display::scan::left && cursor.position > 1) --cursor.position;
    if (key.scanChar == display::scan::right && cursor.position < kLastPosition) ++cursor.position;
}

void jumpAcrossGaps(TableCursor& cursor, std::string& keyText) {
    for (const auto& jump : positionJumps) {
        if (cursor.position != jump.from) continue;
        cursor.position = jump.to;
        keyText = std::string(1, kEnter);
    }
}

// The actions are tried one after the other on the same key: a typed
// character turns into a step right and Backspace into a step left, and a
// move into another cell turns the key into Enter, which leaves the cell.
void applyKey(context::Program& program, KeyReading& key) {
    auto& display = program.display();
    auto& cursor = program.state.table.cursor;
    auto& keyText = program.state.keyText;
    typeDigitOrBlank(display, cursor, keyText, key);
    eraseLeft(display, cursor, key);
    eraseUnder(display, cursor, key);
    typePoint(display, cursor, keyText, key);
    moveDown(cursor, keyText, key);
    moveUp(cursor, keyText, key);
    moveAlongRow(cursor, key);
    jumpAcrossGaps(cursor, keyText);
}

// Enter walks m, ΔX, L, ΔX', Δm, Δ(ΔX), ΔL, Δ(ΔX'), m, … and never reaches
// the button.
void stepToNextCell(TableCursor& cursor) {
    cursor.position = 10 * (cursor.position / 10) + 11;
    if (cursor.position > 40) {
        cursor.position = 1;
        cursor.row = cursor.row == kValueRow ? kErrorRow : kValueRow;
    }
}

std::string readCellText(const display::Display& display, int tableRow, int column) {
    std::string text;
    for (int c = signColumnOf(column); c < signColumnOf(column) + kCellWidth; ++c)
        text += static_cast<char>(display.charAt(screenRowOf(tableRow), c));
    return text;
}

void leaveCell(context::Program& program, bool enterPressed) {
    auto& display = program.display();
    auto& table = program.state.table;
    auto& cursor = table.cursor;
    if (enterPressed) stepToNextCell(cursor);

    const int oldColumn = columnOfPosition(cursor.previousPosition);
    const int oldIndex = cellIndexOf(cursor.previousRow, oldColumn);
    cursor.pointMarkOf(oldIndex) = cursor.pointMark;
    if (inTable(cursor))
        cursor.pointMark = cursor.pointMarkOf(cellIndexOf(cursor.row, columnOfPosition(cursor.position)));

    const float value = parseNumber(readCellText(display, cursor.previousRow, oldColumn));
    table.measurements[oldIndex] = value;
    if (std::trunc(value) == value) cursor.pointMarkOf(oldIndex) = 0;  // "12." shows as " 12"
    showCellValue(display, cursor.previousRow, oldColumn, value);
}

}  // namespace

TableCursor cursorAtStart() {
    TableCursor cursor;
    cursor.row = cursor.previousRow = kValueRow;
    cursor.position = cursor.previousPosition = 1;
    return cursor;
}

int columnOfPosition(int position) {
    for (const auto& bound : cellBounds)
        if (bound.limit > position) return bound.column;
    return cellBounds.back().column;
}

void runTableEditor(context::Program& program) {
    auto& cursor = program.state.table.cursor;
    for (;;) {
        showCursor(program.display(), cursor);
        KeyReading key = readKey(program);
        applyKey(program, key);
        if (program.state.keyText != std::string(1, kEnter)) continue;
        if (cursor.previousRow == kButtonRow) return;  // Enter on the button
        leaveCell(program, key.enterPressed);
    }
}

}  // namespace table

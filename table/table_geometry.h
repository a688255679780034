// Where the table's cells lie on the 80 × 25 text grid.
//
// Table row r (1 values, 2 errors, 3 the button) lies on screen row 2r + 2.
// Table column k (1 to 4) is the nine screen columns 10k + 17 to 10k + 25:
// a sign column, seven typing positions and a blank. The editor counts the
// typing positions of a row from 1 to 37; position p is screen column p + 27.
#pragma once

namespace table {

inline constexpr int kValueRow = 1;
inline constexpr int kErrorRow = 2;
inline constexpr int kButtonRow = 3;
inline constexpr int kColumnCount = 4;
inline constexpr int kCellWidth = 9;
inline constexpr int kLastPosition = 37;
inline constexpr int kStatusRow = 25;

constexpr int screenRowOf(int tableRow) { return 2 * tableRow + 2; }
constexpr int screenColumnOf(int position) { return position + 27; }
constexpr int signColumnOf(int column) { return 10 * column + 17; }
constexpr int firstPositionOf(int column) { return 10 * column - 9; }
constexpr int cellIndexOf(int tableRow, int column) { return 4 * (tableRow - 1) + column; }
constexpr int tableRowOfCell(int cellIndex) { return cellIndex <= kColumnCount ? kValueRow : kErrorRow; }
constexpr int columnOfCell(int cellIndex) { return cellIndex - 4 * (tableRowOfCell(cellIndex) - 1); }

}  // namespace table

// What a point on the table's screen types (see app/pointing.h).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "program/program.h"

namespace table {

// On the table's screen (text mode, the button's words on it): the keys a
// point types, none where it means nothing. Told by the status line: on a
// range question the "Y" and the "N" of "(Y/N)" answer it; under the result
// or a verdict a point anywhere is the space bar; else the editor runs, and
// a cell moves the cursor to the cell's first typing position with the
// arrows, the button moves it there and presses Enter. Nothing when the
// table is not shown.
std::optional<std::vector<std::string>> tableKeysForPoint(const context::Program& program, int row, int column);

// The editor's arrows from the cursor to the first typing position of the
// cell (table row 1 or 2, column 1 to 4): Up off the button first (it comes
// back to the error row without leaving a cell), Up or Down to the row, then
// Left or Right along the row, each of which steps one typing position and
// across the gap between two cells.
std::vector<std::string> arrowsToCell(const TableCursor& cursor, int tableRow, int column);

}  // namespace table

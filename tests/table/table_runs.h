// Whole-program runs that open the table, and what the tests read off its
// screen.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/headless_run.h"

namespace table_tests {

using testing_support::kPastTitle;
using testing_support::runScript;
using testing_support::ScriptRun;

// From the start to the empty table: the menu's third item.
inline std::string toTable() { return kPastTitle + "{Down}{Down}{Enter}"; }

// Types the eight cells in index order with Enter between them (a seven-
// character text in the first three columns moves on by itself), then
// Down onto the button and Enter.
inline std::string fillAndCheck(const std::array<std::string, 8>& cells) {
    std::string keys = toTable();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        keys += cells[i];
        const bool movedOn = cells[i].size() == 7 && i % 4 != 3;
        if (i + 1 < cells.size() && !movedOn) keys += "{Enter}";
    }
    return keys + "{Down}{Enter}";
}

// Screen row of table row r and the nine columns of table column k.
inline int screenRow(int tableRow) { return 2 * tableRow + 2; }
inline int signColumn(int column) { return 10 * column + 17; }

// The nine characters of a cell: sign column, seven positions, blank.
inline std::string cellText(const ScriptRun& run, int tableRow, int column) {
    return run.textAt(screenRow(tableRow), signColumn(column), 9);
}

// The spots of the two table rows shown on green (the editor's cursor).
inline std::vector<std::pair<int, int>> greenSpots(const ScriptRun& run) {
    std::vector<std::pair<int, int>> spots;
    for (const int row : {4, 6})
        for (int c = 1; c <= 80; ++c)
            if (run.display().cell(row, c).background == 2) spots.emplace_back(row, c);
    return spots;
}

// Whether the button's words are yellow on green.
inline bool buttonHighlighted(const ScriptRun& run) {
    const auto& top = run.display().cell(8, 59);
    const auto& bottom = run.display().cell(9, 63);
    return top.foreground == 14 && top.background == 2 && bottom.foreground == 14 && bottom.background == 2;
}

}  // namespace table_tests

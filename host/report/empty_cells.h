// The table's cells that hold nothing to compute with: left empty, or
// holding a number that reads 0 (the table takes both for 0).
#pragma once

#include <string>
#include <vector>

#include "host/report/quantities.h"
#include "program/table_outcome.h"

namespace host {

struct EmptyCell {
    int cellIndex = 0;  // 1 to 8
    Quantity quantity = Quantity::mass;
    bool error = false;      // the cell of the quantity's absolute error, not of its value
    bool typedZero = false;  // the cell shows a number (0, ".0"), not nothing
};

// In the order of the cells: the values, then the errors.
std::vector<EmptyCell> emptyCellsOf(const context::TableOutcome& outcome);

// "Пустые ячейки: значения m, ΔX; погрешность Δm. Ноль в ячейках: значение L.",
// the part of either kind left out when there is none; empty for none at all.
std::string emptyCellsText(const std::vector<EmptyCell>& cells);

}  // namespace host

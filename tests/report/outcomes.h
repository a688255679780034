// Outcomes of the table made as the table makes them: the cells' texts read
// back as the table reads them, and σ and Δσ from the table's own formula.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "program/table_outcome.h"
#include "table/number_format.h"
#include "table/surface_tension.h"

namespace testing_support {

// The eight cells in index order: m, ΔX, L, ΔX', then their errors; "" for
// an empty cell. A zero among the values gives a verdict, as in the table.
inline context::TableOutcome outcomeOfCells(const std::array<std::string, table::kCellCount>& cells) {
    context::TableOutcome outcome;
    for (int i = 1; i <= table::kCellCount; ++i) {
        const auto& text = cells[static_cast<std::size_t>(i - 1)];
        outcome.cellTexts[static_cast<std::size_t>(i - 1)] = text;
        outcome.values[i] = table::parseNumber(text);
    }
    const auto& v = outcome.values;
    if (v.mass == 0 || v.tearStretch == 0 || v.perimeter == 0 || v.weightStretch == 0) {
        outcome.verdict = "a verdict";
        return outcome;
    }
    const auto figures = table::computeResult(v);
    if (!figures) {
        outcome.beyondReckoning = true;
        outcome.verdict = "beyond reckoning";
        return outcome;
    }
    outcome.computed = true;
    outcome.coefficient = figures->coefficient;
    outcome.coefficientError = figures->coefficientError;
    outcome.shownValue = figures->shownValue;
    outcome.shownError = figures->shownError;
    return outcome;
}

}  // namespace testing_support

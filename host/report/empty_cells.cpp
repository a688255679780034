#include "host/report/empty_cells.h"

#include <cstddef>
#include <string_view>

namespace host {

namespace {

// "значения m, L" or "погрешность Δm": the cells of one kind that are empty
// (or show a zero) and hold values (or errors).
std::string groupOf(const std::vector<EmptyCell>& cells, bool typedZero, bool error) {
    std::string names;
    int count = 0;
    for (const auto& cell : cells) {
        if (cell.typedZero != typedZero || cell.error != error) continue;
        if (count++ > 0) names += ", ";
        names += error ? errorSymbolOf(cell.quantity) : symbolOf(cell.quantity);
    }
    if (count == 0) return {};
    const char* word =
        error ? (count == 1 ? "погрешность " : "погрешности ") : (count == 1 ? "значение " : "значения ");
    return word + names;
}

// "Пустые ячейки: значения m, L; погрешность Δm." for the cells of one kind.
std::string sentenceOf(std::string_view start, const std::vector<EmptyCell>& cells, bool typedZero) {
    const auto values = groupOf(cells, typedZero, false);
    const auto errors = groupOf(cells, typedZero, true);
    if (values.empty() && errors.empty()) return {};
    const auto separator = values.empty() || errors.empty() ? "" : "; ";
    return std::string(start) + values + separator + errors + ".";
}

}  // namespace

std::vector<EmptyCell> emptyCellsOf(const context::TableOutcome& outcome) {
    std::vector<EmptyCell> cells;
    for (int i = 1; i <= table::kCellCount; ++i) {
        if (outcome.values[i] != 0) continue;
        const bool shown = !outcome.cellTexts[static_cast<std::size_t>(i - 1)].empty();
        cells.push_back({i, quantityOfCell(i), cellHoldsAnError(i), shown});
    }
    return cells;
}

std::string emptyCellsText(const std::vector<EmptyCell>& cells) {
    const auto empty = sentenceOf("Пустые ячейки: ", cells, false);
    const auto zero = sentenceOf("Ноль в ячейках: ", cells, true);
    if (empty.empty() || zero.empty()) return empty + zero;
    return empty + " " + zero;
}

}  // namespace host

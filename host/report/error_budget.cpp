/*
 * Divides each absolute error by its value and adds up the ratios, then makes a second pass for
 * the shares, which need the finished sum.
 */
#include "host/report/error_budget.h"

#include <cstddef>

namespace host {

ErrorBudget errorBudgetOf(const table::Measurements& values) {
    ErrorBudget budget;
    double largestValue = 0;
    for (std::size_t i = 0; i < kQuantities.size(); ++i) {
        // The quantity's value is in cell i + 1, its error four cells on.
        const int valueCell = static_cast<int>(i) + 1;
        const int errorCell = valueCell + static_cast<int>(kQuantities.size());
        auto& term = budget.terms[i];
        term.quantity = kQuantities[i];
        term.value = static_cast<double>(values[errorCell]) / values[valueCell];
        budget.sum += term.value;
        // Strictly greater, starting from 0: the first of equal terms wins, and largest stays
        // unset when every error is 0.
        if (term.value > largestValue) {
            largestValue = term.value;
            budget.largest = term.quantity;
        }
    }
    if (budget.sum > 0)
        for (auto& term : budget.terms) term.share = term.value / budget.sum;
    return budget;
}

}  // namespace host

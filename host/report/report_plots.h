// The report's two pictures, as inline SVG (no script, no outside file):
// the result with its error bar against the table value, and the four terms
// of the relative error as bars.
#pragma once

#include <string>
#include <string_view>

#include "host/report/error_budget.h"

namespace host {

// σ ± Δσ (mN/m) as a point with its bar over an axis of σ, and a line at
// the table value labelled `tableLabel` ("72,74 мН/м"); empty when a figure
// is not finite.
std::string errorBarPlot(double sigma, double error, double tableValue, std::string_view tableLabel);

// A bar for each term of ε, as long as its share, labelled with its symbol,
// its value and its share; empty when every term is 0.
std::string errorTermsPlot(const ErrorBudget& budget);

}  // namespace host

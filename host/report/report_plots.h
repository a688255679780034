// The report's two pictures, as inline SVG (no script, no outside file), at
// a printed size of their own so that their smallest text prints at 8.5 pt:
// σ ± Δσ of each trial over a trial axis against the table value, and the
// four terms of the relative error as bars.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace host {

struct PlotPoint {
    std::string label;  // "1", "2", "ср."
    double sigma = 0;   // mN/m
    double error = 0;   // mN/m, 0 for none
};

inline constexpr double kPlotWidthMm = 66;
inline constexpr double kPlotFontPt = 8.5;

// A point with its bar for each of `points` (at least one) along the trial
// axis, and a dashed line at the table value labelled `tableLabel`; empty
// when a figure is not finite.
std::string resultsPlot(const std::vector<PlotPoint>& points, double tableValue, std::string_view tableLabel);

// A bar for each term of ε (Δm/m, Δ(ΔX)/ΔX, ΔL/L, Δ(ΔX′)/ΔX′), as long as its
// share, labelled with its symbol, its value and its share; empty when
// every term is 0.
std::string errorTermsPlot(const std::array<double, 4>& terms);

}  // namespace host

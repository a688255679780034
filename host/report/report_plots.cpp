/*
 * Draws the two pictures by joining SVG elements as text. Small helpers write lines and labels
 * with rounded coordinates. For the error bar, an axis is first fitted around the result and the
 * table value, and everything on it is then placed through that axis's mapping. The bars of the
 * error terms need no axis: their lengths come straight from the shares. Input that cannot be
 * drawn gives an empty string.
 */
#include "host/report/report_plots.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "host/report/html_text.h"
#include "host/report/number_chars.h"
#include "host/report/report_numbers.h"

namespace host {

namespace {

// The error bar's picture, in its own units (the page scales it to the width).
constexpr double kBarWidth = 640, kBarHeight = 150;
// SVG's y grows downward, so the point at 62 lies above the axis at 105 and the tick labels lie
// below it.
constexpr double kAxisLeft = 30, kAxisRight = 610, kAxisY = 105, kPointY = 62, kCap = 8;
constexpr int kTicksWanted = 6;
constexpr int kMostTicks = 3 * kTicksWanted;
constexpr double kMargin = 0.12;  // of the span, on either side

// The terms' picture.
constexpr double kTermsWidth = 640, kTermRow = 30, kTermsTop = 8;
constexpr double kTermBarLeft = 120, kTermBarLongest = 380;

constexpr std::string_view kFont = R"( font-family="sans-serif" font-size="13")";

// A coordinate with one decimal, always with a point.
std::string at(double value) { return fixedText(std::round(value * 10) / 10, 1); }

std::string svgOpen(double width, double height, std::string_view label) {
    return R"(<svg viewBox="0 0 )" + at(width) + " " + at(height) + R"(" role="img" aria-label=")" +
           htmlEscaped(label) + R"(">)";
}

// `extra` is raw attribute text and must begin with a space, or it would run into the stroke
// attribute.
std::string line(double x1, double y1, double x2, double y2, std::string_view extra = {}) {
    return R"(<line x1=")" + at(x1) + R"(" y1=")" + at(y1) + R"(" x2=")" + at(x2) + R"(" y2=")" + at(y2) +
           R"(" stroke="#000")" + std::string(extra) + "/>";
}

std::string text(double x, double y, std::string_view anchor, std::string_view words) {
    return R"(<text x=")" + at(x) + R"(" y=")" + at(y) + R"(" text-anchor=")" + std::string(anchor) + "\"" +
           std::string(kFont) + ">" + htmlEscaped(words) + "</text>";
}

// A round step of 1, 2 or 5 times a power of ten giving about kTicksWanted ticks.
struct Step {
    double size;
    // The power of ten of the step's leading figure: 0 for a step of 5, -1 for 0.2, 1 for 20.
    int place;
};
Step tickStep(double span) {
    const double raw = span / kTicksWanted;
    const int power = static_cast<int>(std::floor(std::log10(raw)));
    const double unit = std::pow(10.0, power);
    for (const double factor : {1.0, 2.0, 5.0})
        if (factor * unit >= raw) return {factor * unit, power};
    return {10 * unit, power + 1};
}

struct Axis {
    double low, high;
    // Linear: `low` lands on 30 and `high` on 610. The two must differ, or this divides by zero.
    double x(double value) const { return kAxisLeft + (value - low) / (high - low) * (kAxisRight - kAxisLeft); }
};

// With σ 70, error 5 and table value 72.74 the span is 65 to 75 and the axis runs from 63.8 to
// 76.2. The low end is never below 0.
Axis axisFor(double sigma, double error, double tableValue) {
    double low = std::min(sigma - error, tableValue), high = std::max(sigma + error, tableValue);
    const double span = high - low;
    // When the error is 0 and σ equals the table value the span is 0; a margin of at least 1 still
    // gives the axis a width.
    const double margin = span > 0 ? kMargin * span : std::max(1.0, kMargin * high);
    return {std::max(0.0, low - margin), high + margin};
}

std::string ticks(const Axis& axis) {
    const Step step = tickStep(axis.high - axis.low);
    std::string out = line(kAxisLeft, kAxisY, kAxisRight, kAxisY);
    // The first multiple of the step on the axis: from 63.8 with step 5 it is 13, so the ticks are
    // 65, 70 and 75.
    const double first = std::ceil(axis.low / step.size);
    for (int i = 0; i <= kMostTicks; ++i) {
        // Computed from the index, so rounding errors do not add up from tick to tick.
        const double tick = (first + i) * step.size;
        if (tick > axis.high) break;
        const double x = axis.x(tick);
        out += line(x, kAxisY, x, kAxisY + 5);
        // Steps of 10 and more are still labelled to the unit; finer steps show their decimals.
        out += text(x, kAxisY + 19, "middle", commaFigure(tick, std::min(step.place, 0)));
    }
    return out + text(kAxisRight, kAxisY + 40, "end", "σ, мН/м");
}

// A label over a line near either end of the axis runs inward from it, so
// that it is not cut at the picture's edge.
std::string_view labelAnchorAt(double x) {
    const double third = (kAxisRight - kAxisLeft) / 3;
    if (x < kAxisLeft + third) return "start";
    if (x > kAxisRight - third) return "end";
    return "middle";
}

}  // namespace

std::string errorBarPlot(double sigma, double error, double tableValue, std::string_view tableLabel) {
    // The sum is tested as well, because two finite doubles can add up to infinity.
    if (!std::isfinite(sigma) || !std::isfinite(error) || !std::isfinite(tableValue) || !std::isfinite(sigma + error))
        return {};
    const Axis axis = axisFor(sigma, error, tableValue);
    std::string out = svgOpen(kBarWidth, kBarHeight, "σ ± Δσ и табличное значение");
    out += ticks(axis);
    const double table = axis.x(tableValue);
    out += line(table, 22, table, kAxisY, R"( stroke-dasharray="5 4")");
    out += text(table, 16, labelAnchorAt(table), "табличное значение " + std::string(tableLabel));
    // The axis may have been cut at 0: with σ 5 and error 8 the bar would start at -3, left of the
    // axis, so it starts at the axis's low end.
    const double left = axis.x(std::max(axis.low, sigma - error)), right = axis.x(sigma + error);
    out += line(left, kPointY, right, kPointY, R"( stroke-width="2")");
    out += line(left, kPointY - kCap, left, kPointY + kCap, R"( stroke-width="2")");
    out += line(right, kPointY - kCap, right, kPointY + kCap, R"( stroke-width="2")");
    out += R"(<circle cx=")" + at(axis.x(sigma)) + R"(" cy=")" + at(kPointY) + R"(" r="4" fill="#000"/>)";
    out += text(axis.x(sigma), kPointY - 14, "middle", "σ ± Δσ");
    return out + "</svg>";
}

std::string errorTermsPlot(const ErrorBudget& budget) {
    // Written as a negation so that a NaN sum is caught too.
    if (!(budget.sum > 0) || !std::isfinite(budget.sum)) return {};
    const double height = kTermsTop + kTermRow * static_cast<double>(budget.terms.size());
    std::string out = svgOpen(kTermsWidth, height, "Вклады в относительную погрешность ε");
    double y = kTermsTop;
    for (const auto& term : budget.terms) {
        // A share of 0.25 gives 95 units. The clamp keeps the bar inside the picture, while the
        // label below prints the share as it is.
        const double length = std::clamp(term.share, 0.0, 1.0) * kTermBarLongest;
        out += text(kTermBarLeft - 8, y + 17, "end", termSymbolOf(term.quantity));
        out += R"(<rect x=")" + at(kTermBarLeft) + R"(" y=")" + at(y + 4) + R"(" width=")" + at(length) +
               R"(" height="18" fill="#777" stroke="#000"/>)";
        out += text(kTermBarLeft + length + 8, y + 17, "start",
                    commaFigure(term.value, -3) + " (" + commaFigure(100 * term.share, 0) + " % от ε)");
        y += kTermRow;
    }
    return out + "</svg>";
}

}  // namespace host

/*
 * Draws the two pictures as SVG strings in drawing units that the viewBox maps onto a size in
 * millimetres. The trials' picture first refuses figures that are not finite, then derives an axis
 * range that takes in the table value and the error bars, and places everything that stands for a
 * value through Axis::y. The picture of the terms scales each bar by its share of the sum. Both
 * return an empty string when they cannot be drawn, which callers must take as no picture.
 */
#include "host/report/report_plots.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "host/report/html_text.h"
#include "host/report/number_chars.h"
#include "host/report/quantities.h"
#include "host/report/report_numbers.h"

namespace host {

namespace {

// The pictures' units: a quarter of a millimetre, so that the width is
// kPlotWidthMm and a text of 12 units prints at 3 mm (8.5 pt).
constexpr double kUnitsPerMm = 4;
// 66 mm at 4 units each: 264 units.
constexpr double kWidth = kPlotWidthMm * kUnitsPerMm;
constexpr double kFontSize = kPlotFontPt / 72 * 25.4 * kUnitsPerMm;

// The results' picture.
constexpr double kResultsHeight = 122;
constexpr double kAxisLeft = 52, kAxisRight = kWidth - 8, kAxisTop = 22, kAxisBottom = 96, kCap = 5;
constexpr int kTicksWanted = 4;
// A step is at least a quarter of the span, so about five ticks fit; this higher limit guarantees
// that the loop ends whatever the rounding of the numbers does.
constexpr int kMostTicks = 4 * kTicksWanted;
constexpr double kMargin = 0.12;  // of the span, above and below

// The terms' picture.
constexpr double kTermRow = 17, kTermsTop = 4;
constexpr double kTermBarLeft = 78, kTermBarLongest = 100;

// A coordinate with one decimal, always with a point.
std::string at(double value) { return fixedText(std::round(value * 10) / 10, 1); }

// The size is in millimetres and the viewBox in units, so a height of 122 units prints as 30.5 mm.
// The label is escaped because it stands inside a quoted attribute.
std::string svgOpen(double height, std::string_view label) {
    return R"(<svg width=")" + at(kWidth / kUnitsPerMm) + R"(mm" height=")" + at(height / kUnitsPerMm) +
           R"(mm" viewBox="0 0 )" + at(kWidth) + " " + at(height) + R"(" role="img" aria-label=")" +
           htmlEscaped(label) + R"(">)";
}

// `extra` is raw attribute text, put in unescaped, and must begin with a blank.
std::string line(double x1, double y1, double x2, double y2, std::string_view extra = {}) {
    return R"(<line x1=")" + at(x1) + R"(" y1=")" + at(y1) + R"(" x2=")" + at(x2) + R"(" y2=")" + at(y2) +
           R"(" stroke="#000")" + std::string(extra) + "/>";
}

std::string text(double x, double y, std::string_view anchor, std::string_view words) {
    return R"(<text x=")" + at(x) + R"(" y=")" + at(y) + R"(" text-anchor=")" + std::string(anchor) +
           R"(" font-family="sans-serif" font-size=")" + at(kFontSize) + R"(">)" + htmlEscaped(words) + "</text>";
}

// A round step of 1, 2 or 5 times a power of ten giving about kTicksWanted ticks.
struct Step {
    double size;
    // The power of ten of the step's figure, which sets how many decimals the labels need.
    int place;
};
Step tickStep(double span) {
    const double raw = span / kTicksWanted;
    const int power = static_cast<int>(std::floor(std::log10(raw)));
    const double unit = std::pow(10.0, power);
    for (const double factor : {1.0, 2.0, 5.0})
        if (factor * unit >= raw) return {factor * unit, power};
    // Reached when raw lies above 5 units: a span of 36 gives raw 9, so the step is 10 and its
    // place one higher.
    return {10 * unit, power + 1};
}

struct Axis {
    double low, high;
    // SVG's y grows downwards, so `low` lands on kAxisBottom (96) and `high` on kAxisTop (22). The
    // two must differ, which axisFor sees to.
    double y(double value) const { return kAxisBottom - (value - low) / (high - low) * (kAxisBottom - kAxisTop); }
};

Axis axisFor(const std::vector<PlotPoint>& points, double tableValue) {
    // Starting from the table value keeps the dashed line inside the axis even when all the points
    // lie far from it.
    double low = tableValue, high = tableValue;
    for (const auto& p : points) {
        low = std::min(low, p.sigma - p.error);
        high = std::max(high, p.sigma + p.error);
    }
    const double span = high - low;
    // When every point equals the table value and has no error, the span is 0 and Axis::y would
    // divide by it. The margin then comes from the value itself, at least 1: 72 gives 8.64 and an
    // axis from 63.36 to 80.64.
    const double margin = span > 0 ? kMargin * span : std::max(1.0, kMargin * high);
    return {std::max(0.0, low - margin), high + margin};
}

std::string ticks(const Axis& axis) {
    const Step step = tickStep(axis.high - axis.low);
    std::string out =
        line(kAxisLeft, kAxisTop, kAxisLeft, kAxisBottom) + line(kAxisLeft, kAxisBottom, kAxisRight, kAxisBottom);
    // The first multiple of the step on the axis: 63.36 with a step of 5 gives 13, so the ticks
    // are 65, 70, 75 and 80. Each is multiplied out afresh, so rounding errors do not add up.
    const double first = std::ceil(axis.low / step.size);
    for (int i = 0; i <= kMostTicks; ++i) {
        const double tick = (first + i) * step.size;
        if (tick > axis.high) break;
        const double y = axis.y(tick);
        out += line(kAxisLeft - 4, y, kAxisLeft, y);
        // A step of 10 or more has a place above 0; the cap has its labels rounded to whole units,
        // while a step of 0.5 keeps one decimal.
        out += text(kAxisLeft - 7, y + 4, "end", commaFigure(tick, std::min(step.place, 0)));
    }
    return out + text(4, kAxisTop - 6, "start", "σ, мН/м");
}

// The sum is tested too, because two finite numbers can overflow to infinity. An empty list is
// refused since the slot width is divided by the number of points.
bool finite(const std::vector<PlotPoint>& points, double tableValue) {
    if (!std::isfinite(tableValue) || points.empty()) return false;
    return std::all_of(points.begin(), points.end(), [](const PlotPoint& p) {
        return std::isfinite(p.sigma) && std::isfinite(p.error) && std::isfinite(p.sigma + p.error);
    });
}

}  // namespace

std::string resultsPlot(const std::vector<PlotPoint>& points, double tableValue, std::string_view tableLabel) {
    if (!finite(points, tableValue)) return {};
    const Axis axis = axisFor(points, tableValue);
    std::string out = svgOpen(kResultsHeight, "σ ± Δσ по опытам и табличное значение");
    out += ticks(axis);
    const double table = axis.y(tableValue);
    out += line(kAxisLeft, table, kAxisRight, table, R"( stroke-dasharray="5 4")");
    // The legend of the dashed line, above the plot's right end, clear of the points.
    out += line(kAxisRight - 168, kAxisTop - 10, kAxisRight - 146, kAxisTop - 10, R"( stroke-dasharray="5 4")");
    out += text(kAxisRight, kAxisTop - 6, "end", "табличное " + std::string(tableLabel));
    // Each point stands in the middle of an equal slot: the axis runs from 52 to 256, so three
    // points get slots of 68 and stand at 86, 154 and 222.
    const double slot = (kAxisRight - kAxisLeft) / static_cast<double>(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const auto& p = points[i];
        const double x = kAxisLeft + slot * (static_cast<double>(i) + 0.5);
        if (p.error > 0) {
            // The axis is cut off at 0, so an error larger than σ would draw its bar below the
            // axis; the lower end stops at axis.low instead.
            const double top = axis.y(p.sigma + p.error), bottom = axis.y(std::max(axis.low, p.sigma - p.error));
            out += line(x, top, x, bottom, R"( stroke-width="1.5")");
            out += line(x - kCap, top, x + kCap, top, R"( stroke-width="1.5")");
            out += line(x - kCap, bottom, x + kCap, bottom, R"( stroke-width="1.5")");
        }
        out += R"(<circle cx=")" + at(x) + R"(" cy=")" + at(axis.y(p.sigma)) + R"(" r="3" fill="#000"/>)";
        out += line(x, kAxisBottom, x, kAxisBottom + 4);
        out += text(x, kAxisBottom + 15, "middle", p.label);
    }
    return out + text((kAxisLeft + kAxisRight) / 2, kResultsHeight - 2, "middle", "опыт") + "</svg>";
}

std::string errorTermsPlot(const std::array<double, 4>& terms) {
    double sum = 0;
    for (const double term : terms) sum += term;
    // Written as a negation so that a NaN sum is refused as well as 0; the shares below divide by
    // it.
    if (!(sum > 0) || !std::isfinite(sum)) return {};
    const double height = kTermsTop + kTermRow * static_cast<double>(terms.size()) + 2;
    std::string out = svgOpen(height, "Вклады в относительную погрешность ε");
    double y = kTermsTop;
    for (std::size_t i = 0; i < terms.size(); ++i) {
        const double share = terms[i] / sum;
        // A quarter of the sum gives a bar of 25 units. The clamp limits the bar alone; the label
        // prints the share as it is.
        const double length = std::clamp(share, 0.0, 1.0) * kTermBarLongest;
        out += text(kTermBarLeft - 6, y + 12, "end", termSymbolOf(kQuantities[i]));
        out += R"(<rect x=")" + at(kTermBarLeft) + R"(" y=")" + at(y + 2) + R"(" width=")" + at(length) +
               R"(" height="12" fill="#999" stroke="#000" stroke-width="0.5"/>)";
        // Each share is rounded by itself, so the labels need not add up to 100: terms of 1, 1, 1
        // and 0 read 33, 33, 33 and 0.
        out += text(kTermBarLeft + length + 5, y + 12, "start", commaFigure(100 * share, 0) + "\u00a0% от ε");
        y += kTermRow;
    }
    return out + "</svg>";
}

}  // namespace host

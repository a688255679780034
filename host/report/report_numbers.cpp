/*
 * Writes numbers for the report by adjusting the table's own formatting or, for figures computed
 * by the report, by decimal rounding with a typographic minus.
 */
#include "host/report/report_numbers.h"

#include <cmath>
#include <string_view>

#include "host/report/decimal_rounding.h"
#include "table/number_format.h"

namespace host {

std::string pointNumber(float value) {
    const std::string formatted = table::formatNumber(value);
    std::string_view digits = formatted;
    // The view only skips the blank, so `formatted` must outlive it.
    if (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
    std::string text = !digits.empty() && digits.front() == '.' ? "0" : "";
    text.append(digits);
    return text;
}

std::string commaNumber(float value) {
    std::string text = pointNumber(value);
    for (auto& c : text)
        if (c == '.') c = ',';
    return text;
}

std::string commaFigure(double value, int place) {
    if (!std::isfinite(value)) return "—";
    std::string magnitude = roundedText(value, place);
    // A negative value that rounds to nothing but zeros, such as -0.0004 at place -3, gets no
    // minus.
    if (!(value < 0) || magnitude.find_first_not_of("0,") == std::string::npos) return magnitude;
    std::string signed_ = "−";
    signed_ += magnitude;
    return signed_;
}

}  // namespace host

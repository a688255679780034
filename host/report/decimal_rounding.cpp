#include "host/report/decimal_rounding.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "host/report/number_chars.h"

namespace host {

namespace {

// Enough significant digits for the exact value of every double (767 at
// most), so that the library's conversion rounds nothing.
constexpr int kExactPrecision = 770;

constexpr char kDecimalComma = ',';

void dropTrailingZeros(table::ExactDecimal& value) {
    while (!value.digits.empty() && value.digits.back() == '0') value.digits.pop_back();
    if (value.digits.empty()) value.firstPower = 0;
}

// The digit of the power `power` of ten in `value`.
char digitAt(const table::ExactDecimal& value, int power) {
    const int index = value.firstPower - power;
    if (index < 0 || index >= static_cast<int>(value.digits.size())) return '0';
    return value.digits[static_cast<std::size_t>(index)];
}

// Adds one to the last digit, carrying; the number may gain a first digit.
void addOneToLast(table::ExactDecimal& value) {
    auto& digits = value.digits;
    std::size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i > 0) {
        ++digits[i - 1];
    } else {
        digits.insert(digits.begin(), '1');
        ++value.firstPower;
    }
}

}  // namespace

table::ExactDecimal exactDecimalOf(double magnitude) {
    magnitude = std::fabs(magnitude);
    if (magnitude == 0) return {};
    // d.ddd…e±XX, every digit exact.
    const std::string text = scientificText(magnitude, kExactPrecision);
    const std::string_view written(text);
    const auto exponentAt = written.find('e');
    table::ExactDecimal value;
    value.digits = std::string(1, written[0]) + std::string(written.substr(2, exponentAt - 2));
    const auto exponent = written.substr(exponentAt + 1);
    std::from_chars(exponent.data() + (exponent.front() == '+' ? 1 : 0), exponent.data() + exponent.size(),
                    value.firstPower);
    dropTrailingZeros(value);
    return value;
}

table::ExactDecimal exactDecimalOf(float magnitude, int shift) {
    magnitude = std::fabs(magnitude);
    if (magnitude == 0) return {};
    auto value = table::exactDecimal(magnitude);
    value.firstPower += shift;
    return value;
}

table::ExactDecimal roundedAt(const table::ExactDecimal& value, int place) {
    if (value.digits.empty()) return {};
    const int kept = value.firstPower - place + 1;  // digits at or above the place
    if (kept >= static_cast<int>(value.digits.size())) return value;
    if (kept < 0) return {};  // below half a unit of the place
    table::ExactDecimal rounded{value.digits.substr(0, static_cast<std::size_t>(kept)), value.firstPower};
    // Half away from zero: the first digit left out decides, an exact half going up.
    if (value.digits[static_cast<std::size_t>(kept)] >= '5') {
        if (kept == 0) return {"1", place};
        addOneToLast(rounded);
    }
    dropTrailingZeros(rounded);
    return rounded;
}

std::string commaText(const table::ExactDecimal& value, int place) {
    std::string text;
    const int highest = value.digits.empty() ? 0 : std::max(value.firstPower, 0);
    for (int power = highest; power >= 0 && power >= place; --power) text += digitAt(value, power);
    if (text.empty()) text = "0";  // a place above the units: "0" for a value below it
    if (place < 0) {
        text += kDecimalComma;
        for (int power = -1; power >= place; --power) text += digitAt(value, power);
    }
    if (place > 0 && text != "0") text.append(static_cast<std::size_t>(place), '0');
    return text;
}

std::string roundedText(double magnitude, int place) {
    return commaText(roundedAt(exactDecimalOf(magnitude), place), place);
}

}  // namespace host

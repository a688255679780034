#include "table/number_format.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "table/exact_decimal.h"

namespace table {

namespace {

constexpr int kSignificantDigits = 7;
constexpr int kPlainPlaces = 7;

// A number as the whole number `digits` times ten to the power `exponent`,
// with no trailing zeros in `digits` (zero is "0" with exponent 0).
struct DecimalDigits {
    std::string digits;
    int exponent = 0;
};

// Rounds to seven significant digits, half up: a dropped part that begins
// with 5 or more rounds the seventh digit up. Then drops trailing zeros.
DecimalDigits roundToSignificant(float magnitude) {
    if (magnitude == 0) return {"0", 0};
    ExactDecimal expansion = exactDecimal(magnitude);
    expansion.digits.resize(std::max<std::size_t>(expansion.digits.size(), kSignificantDigits + 1), '0');
    std::string kept = expansion.digits.substr(0, kSignificantDigits);
    int firstPower = expansion.firstPower;
    if (expansion.digits[kSignificantDigits] >= '5') {
        int i = kSignificantDigits - 1;
        while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9') kept[static_cast<std::size_t>(i--)] = '0';
        if (i >= 0) {
            ++kept[static_cast<std::size_t>(i)];
        } else {  // 9999999.5… became 10000000
            kept = "1" + kept.substr(0, kSignificantDigits - 1);
            ++firstPower;
        }
    }
    while (kept.size() > 1 && kept.back() == '0') kept.pop_back();
    const int n = static_cast<int>(kept.size());
    return {kept, firstPower - (n - 1)};
}

std::string plainNotation(const DecimalDigits& d) {
    const int n = static_cast<int>(d.digits.size());
    const int e = d.exponent;
    if (e >= 0) return d.digits + std::string(static_cast<std::size_t>(e), '0');
    if (n + e >= 1) {
        const auto whole = static_cast<std::size_t>(n + e);
        return d.digits.substr(0, whole) + "." + d.digits.substr(whole);
    }
    // below 1: no 0 before the point
    return "." + std::string(static_cast<std::size_t>(-(n + e)), '0') + d.digits;
}

std::string exponentNotation(const DecimalDigits& d) {
    const int n = static_cast<int>(d.digits.size());
    const int power = d.exponent + n - 1;
    std::string out = d.digits.substr(0, 1);
    if (n > 1) out += "." + d.digits.substr(1);
    out += power < 0 ? "E-" : "E+";
    const int size = std::abs(power);
    out += static_cast<char>('0' + size / 10);
    out += static_cast<char>('0' + size % 10);
    return out;
}

}  // namespace

std::string formatNumber(float value) {
    const std::string sign = std::signbit(value) && value != 0 ? "-" : " ";
    const DecimalDigits d = roundToSignificant(std::fabs(value));
    const int n = static_cast<int>(d.digits.size());
    const bool plain = d.exponent >= -kPlainPlaces && d.exponent <= kPlainPlaces && n + d.exponent <= kPlainPlaces;
    return sign + (plain ? plainNotation(d) : exponentNotation(d));
}

float parseNumber(std::string_view text) {
    std::string whole;
    std::string fraction;
    bool pointSeen = false;
    for (const char c : text) {
        if (c == ' ') continue;
        if (c == '.' && !pointSeen) {
            pointSeen = true;
        } else if (c >= '0' && c <= '9') {
            (pointSeen ? fraction : whole) += c;
        } else {
            break;  // cannot continue the number
        }
    }
    return nearestFloat(whole, fraction);
}

}  // namespace table

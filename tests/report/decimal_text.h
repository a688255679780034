// Decimals written as the tests write them ("0.149"), for the report's
// rounding to take exactly, without a binary number in between.
#pragma once

#include <string>
#include <string_view>

#include "table/exact_decimal.h"

namespace testing_support {

// "0.149" is {"149", -1}; "140" is {"14", 2}; "0" has no digits.
inline table::ExactDecimal decimalOf(std::string_view text) {
    const auto point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    std::string digits = std::string(whole) + std::string(fraction);
    int firstPower = static_cast<int>(whole.size()) - 1;
    const auto first = digits.find_first_not_of('0');
    if (first == std::string::npos) return {};
    digits.erase(0, first);
    firstPower -= static_cast<int>(first);
    while (digits.back() == '0') digits.pop_back();
    return {digits, firstPower};
}

}  // namespace testing_support

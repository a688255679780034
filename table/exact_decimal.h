// Exact conversions between single-precision numbers and decimals, by whole
// number arithmetic only: no locale, no library formatting, the same result
// on every platform.
#pragma once

#include <string>
#include <string_view>

namespace table {

// The exact decimal value of a number: its significant digits (no leading or
// trailing zeros) and the power of ten of the first one. 0.375 is {"375", -1}.
struct ExactDecimal {
    std::string digits;
    int firstPower = 0;
};

// `magnitude` is finite and greater than zero.
ExactDecimal exactDecimal(float magnitude);

// The single-precision number nearest to whole.fraction (decimal digits
// only, either part may be empty), an exact half going to the even
// neighbour; infinity beyond the largest finite number.
float nearestFloat(std::string_view wholeDigits, std::string_view fractionDigits);

}  // namespace table

// The one rule by which a single-precision value becomes a whole number when
// it serves as a coordinate, a radius, a row, a column or a colour: the
// nearest whole number, an exact half going to the even neighbour.
#pragma once

#include <cmath>

namespace display {

inline int toWhole(long double value) {
    // rint follows the current rounding mode, which the program never changes
    // from round-to-nearest-even.
    return static_cast<int>(std::rint(value));
}

inline int toWhole(double value) { return static_cast<int>(std::rint(value)); }
inline int toWhole(float value) { return toWhole(static_cast<double>(value)); }
inline int toWhole(int value) { return value; }

// The product a * b rounded by the same rule as if it were formed exactly.
// The double product rounds to the same whole number unless it lands on an
// exact half; there its rounding error, which fma gives exactly, tells on
// which side of the half the true product lies.
inline int toWholeProduct(double a, double b) {
    const double product = a * b;
    if (std::fabs(product - std::trunc(product)) == 0.5) {
        const double error = std::fma(a, b, -product);
        if (error > 0) return static_cast<int>(std::ceil(product));
        if (error < 0) return static_cast<int>(std::floor(product));
    }
    return static_cast<int>(std::rint(product));
}

}  // namespace display

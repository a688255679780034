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

inline int toWhole(double value) { return toWhole(static_cast<long double>(value)); }
inline int toWhole(float value) { return toWhole(static_cast<long double>(value)); }
inline int toWhole(int value) { return value; }

}  // namespace display

// Numbers rounded as a person rounds them: on the exact decimal value of the
// stored number, half away from zero, written with a decimal comma. The
// rounding never goes through binary arithmetic, so 0.25 gives 0,3 and the
// double nearest to 0.95 (a little below it) gives 0,9.
#pragma once

#include <string>

#include "table/exact_decimal.h"

namespace host {

// The exact decimal value of a finite magnitude (its sign is ignored); 0
// has no digits.
table::ExactDecimal exactDecimalOf(double magnitude);

// The exact decimal value of 10^shift · x for a stored single-precision
// number: 100 · σ is σ in mN/m. 0 has no digits.
table::ExactDecimal exactDecimalOf(float magnitude, int shift);

// `value` rounded to a whole number of 10^place units (place −1: tenths,
// 1: tens), an exact half going up.
table::ExactDecimal roundedAt(const table::ExactDecimal& value, int place);

// `value` written with a comma before the fraction, down to the place of
// 10^place: {"14", -1} at place -2 is "0,14", {"14", 1} at place 0 is "140".
// Digits below that place are left out, not rounded: round it first.
std::string commaText(const table::ExactDecimal& value, int place);

// A finite magnitude rounded to the place of 10^place and written with a
// decimal comma: (2.25, -1) is "2,3".
std::string roundedText(double magnitude, int place);

}  // namespace host

// A result written as schools write it: the error rounded to one
// significant figure, or to two when its first significant figure is a 1,
// before or after rounding; the value rounded to the same decimal place;
// every rounding half away from zero on the exact decimal value.
//
// "Before or after" decides the boundaries: 17.636 starts with a 1, so it
// keeps two figures, 18; so do 0.149 and 0.15, both 0.15. An error that
// rounds up into the next decade (0.95 and 0.96 to 1, 9.5 and 9.96 to 10)
// starts with a 1 there and keeps two figures of that decade: 1.0 and 10.
// The two figures are the first two of the error rounded anew at the finer
// place (1.45 gives 1.5), never of the one figure with a zero added.
#pragma once

#include <string>

#include "table/exact_decimal.h"

namespace host {

struct SchoolRounding {
    std::string value;  // with a decimal comma: "72", "40,9", "140"
    std::string error;  // "9", "1,4", "0,14"
    int place = 0;      // the power of ten of the last figure kept: -1 tenths, 0 units, 1 tens
};

// The power of ten of the error's last significant figure under the rule
// above. `error` is greater than zero.
int errorPlace(const table::ExactDecimal& error);

// `value` and `error` rounded under the rule above. `error` is greater than
// zero; `value` is not negative.
SchoolRounding roundAsSchoolsDo(const table::ExactDecimal& value, const table::ExactDecimal& error);

}  // namespace host

/*
 * Rounds a value and its error to one common decimal place, which the error alone decides.
 */
#include "host/report/school_rounding.h"

#include "host/report/decimal_rounding.h"

namespace host {

// One figure is kept, or two when the first is 1: 0.14 stays 0,14. An error of 0.96 rounds up to 1
// and so gets two figures as well, 1,0. `digits` must not be empty, because its front is read
// unchecked.
int errorPlace(const table::ExactDecimal& error) {
    if (error.digits.front() == '1') return error.firstPower - 1;
    const auto oneFigure = roundedAt(error, error.firstPower);
    if (oneFigure.digits == "1") return oneFigure.firstPower - 1;
    return oneFigure.firstPower;
}

SchoolRounding roundAsSchoolsDo(const table::ExactDecimal& value, const table::ExactDecimal& error) {
    const int place = errorPlace(error);
    return {commaText(roundedAt(value, place), place), commaText(roundedAt(error, place), place), place};
}

}  // namespace host

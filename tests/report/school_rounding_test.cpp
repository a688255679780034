// The result as schools write it: the error to one significant figure, two
// when that figure after rounding is a 1, the value to the same place.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "host/report/school_rounding.h"
#include "tests/report/decimal_text.h"

namespace {

using testing_support::decimalOf;

struct SchoolCase {
    const char* name;
    const char* value;
    const char* error;
    const char* writtenValue;
    const char* writtenError;
    int place;
};

void PrintTo(const SchoolCase& c, std::ostream* out) {
    *out << c.value << " ± " << c.error << " is (" << c.writtenValue << " ± " << c.writtenError << ")";
}

class SchoolRounding : public ::testing::TestWithParam<SchoolCase> {};

TEST_P(SchoolRounding, RoundsTheErrorThenTheValueToItsPlace) {
    const auto& c = GetParam();
    const auto rounded = host::roundAsSchoolsDo(decimalOf(c.value), decimalOf(c.error));
    EXPECT_EQ(rounded.value, c.writtenValue);
    EXPECT_EQ(rounded.error, c.writtenError);
    EXPECT_EQ(rounded.place, c.place);
}

INSTANTIATE_TEST_SUITE_P(Boundaries, SchoolRounding,
                         ::testing::Values(
                             // One figure that is not a 1.
                             SchoolCase{"OneFigure", "71.93", "9.177", "72", "9", 0},
                             SchoolCase{"JustBelowTheHalfOfTheNextDecade", "71.93", "9.4999", "72", "9", 0},
                             // One figure that rounds to a 1: two figures of that decade.
                             SchoolCase{"NinePointFiveReachesTen", "71.93", "9.5", "72", "10", 0},
                             SchoolCase{"NinePointNineSixReachesTen", "71.93", "9.96", "72", "10", 0},
                             SchoolCase{"ZeroPointNineFiveReachesOne", "40.87", "0.95", "40,9", "1,0", -1},
                             SchoolCase{"ZeroPointNineSixReachesOne", "40.87", "0.96", "40,9", "1,0", -1},
                             SchoolCase{"JustBelowZeroPointNineFive", "40.87", "0.9499", "40,9", "0,9", -1},
                             // A first figure 1 that stays 1: two figures, the second rounded anew.
                             SchoolCase{"ZeroPointOneFourNine", "40.87", "0.149", "40,87", "0,15", -2},
                             SchoolCase{"ZeroPointOneFour", "40.87", "0.14", "40,87", "0,14", -2},
                             SchoolCase{"OnePointFourFive", "40.87", "1.45", "40,9", "1,5", -1},
                             SchoolCase{"OnePointFour", "40.87", "1.4", "40,9", "1,4", -1},
                             SchoolCase{"Fourteen", "408.75", "14", "409", "14", 0},
                             SchoolCase{"OneHundredForty", "408.75", "139.656", "410", "140", 1},
                             SchoolCase{"OneFiveJustBelowTheHalf", "40.87", "0.1499", "40,87", "0,15", -2},
                             // A first figure 1 that rounds to 2: one figure.
                             SchoolCase{"ZeroPointOneFive", "40.87", "0.15", "40,9", "0,2", -1},
                             SchoolCase{"OnePointFive", "40.87", "1.5", "41", "2", 0},
                             // The value's own half, and a value smaller than the error's place.
                             SchoolCase{"ValueHalfGoesUp", "40.85", "0.3", "40,9", "0,3", -1},
                             SchoolCase{"ValueBelowThePlace", "0.3", "3", "0", "3", 0},
                             SchoolCase{"ValueRoundsToTheNextPower", "98.1", "137.339", "100", "140", 1},
                             SchoolCase{"LargeError", "5886000", "71397180", "10000000", "70000000", 7}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace

// The result as schools write it: the error to one significant figure, two
// when its first figure is a 1 before or after rounding, the value to the
// same place; the boundaries by hand, then every error of four figures over
// ten decades against a model of the rule in scaled whole numbers.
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
                             // A first figure 1: two figures, the second rounded anew.
                             SchoolCase{"SeventeenPointSixThreeSix", "143.7", "17.636", "144", "18", 0},
                             SchoolCase{"ZeroPointOneFourNine", "40.87", "0.149", "40,87", "0,15", -2},
                             SchoolCase{"ZeroPointOneFour", "40.87", "0.14", "40,87", "0,14", -2},
                             SchoolCase{"OnePointFourFive", "40.87", "1.45", "40,9", "1,5", -1},
                             SchoolCase{"OnePointFour", "40.87", "1.4", "40,9", "1,4", -1},
                             SchoolCase{"Fourteen", "408.75", "14", "409", "14", 0},
                             SchoolCase{"OneHundredForty", "408.75", "139.656", "410", "140", 1},
                             SchoolCase{"OneFiveJustBelowTheHalf", "40.87", "0.1499", "40,87", "0,15", -2},
                             // A first figure 1 that would round to 2: still two figures.
                             SchoolCase{"ZeroPointOneFive", "40.87", "0.15", "40,87", "0,15", -2},
                             SchoolCase{"OnePointFive", "40.87", "1.5", "40,9", "1,5", -1},
                             SchoolCase{"OnePointNineFive", "40.87", "1.95", "40,9", "2,0", -1},
                             SchoolCase{"ZeroPointOneNineSix", "40.87", "0.196", "40,87", "0,20", -2},
                             // Near the powers of ten.
                             SchoolCase{"JustBelowATenth", "40.87", "0.0999", "40,87", "0,10", -2},
                             SchoolCase{"ATenth", "40.87", "0.1", "40,87", "0,10", -2},
                             SchoolCase{"ZeroPointNineNineFive", "40.87", "0.995", "40,9", "1,0", -1},
                             SchoolCase{"NinetyNinePointFive", "408.75", "99.5", "410", "100", 1},
                             SchoolCase{"ZeroPointFourFive", "40.85", "0.45", "40,9", "0,5", -1},
                             SchoolCase{"ZeroPointZeroFourFour", "40.845", "0.044", "40,85", "0,04", -2},
                             // The value's own half, and a value smaller than the error's place.
                             SchoolCase{"ValueHalfGoesUp", "40.85", "0.3", "40,9", "0,3", -1},
                             SchoolCase{"ValueBelowThePlace", "0.3", "3", "0", "3", 0},
                             SchoolCase{"ValueRoundsToTheNextPower", "98.1", "137.339", "100", "140", 1},
                             SchoolCase{"LargeError", "5886000", "71397180", "10000000", "70000000", 7},
                             SchoolCase{"LargeErrorStartingWithOne", "5886000", "17397180", "6000000", "17000000", 6}),
                         [](const auto& test) { return std::string(test.param.name); });

// The rule again, in whole numbers: a decimal is a count of units of
// 10^-kScale. Written apart from the report's digit strings.
constexpr int kScale = 9;

long long scaledOf(const char* text) {
    long long units = 0;
    int fraction = -1;
    for (const char* c = text; *c; ++c) {
        if (*c == '.') {
            fraction = 0;
            continue;
        }
        units = units * 10 + (*c - '0');
        if (fraction >= 0) ++fraction;
    }
    for (int i = fraction < 0 ? 0 : fraction; i < kScale; ++i) units *= 10;
    return units;
}

long long powerOfTen(int n) {
    long long p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

// `units` rounded to whole units of 10^place, an exact half going up; the
// count of those units.
long long countAt(long long units, int place) {
    const long long unit = powerOfTen(place + kScale);
    return (units + unit / 2) / unit;
}

std::string writtenAt(long long count, int place) {
    if (count == 0 && place >= 0) return "0";
    if (place >= 0) return std::to_string(count) + std::string(static_cast<std::size_t>(place), '0');
    std::string digits = std::to_string(count);
    const auto decimals = static_cast<std::size_t>(-place);
    if (digits.size() <= decimals) digits.insert(0, decimals + 1 - digits.size(), '0');
    return digits.substr(0, digits.size() - decimals) + "," + digits.substr(digits.size() - decimals);
}

// The place of the error's last figure: one figure, two when the first is
// a 1. An error that rounds up into the next decade (0.96 to 1,0) keeps the
// place of its one figure, which is the second of the new decade.
int modelPlace(long long error) {
    const std::string digits = std::to_string(error);
    const int first = static_cast<int>(digits.size()) - 1 - kScale;  // the power of the first figure
    return digits.front() == '1' ? first - 1 : first;
}

// "0.01234" for a count of units.
std::string pointText(long long units) {
    std::string text = writtenAt(units, -kScale);
    text[text.find(',')] = '.';
    return text;
}

TEST(SchoolRoundingModel, EveryErrorOfFourFiguresOverTenDecadesAgrees) {
    const long long values[] = {scaledOf("40.875"), scaledOf("0.3"), scaledOf("98765.4321")};
    int compared = 0;
    for (int power = -6; power <= 3; ++power) {
        for (long long mantissa = 1000; mantissa <= 9999; ++mantissa) {
            // mantissa · 10^power: from 0.001 to 99990, every fourth figure.
            const long long error = mantissa * powerOfTen(power + kScale - 3);
            const long long value = values[mantissa % 3];
            const int place = modelPlace(error);
            const auto rounded = host::roundAsSchoolsDo(decimalOf(pointText(value)), decimalOf(pointText(error)));
            ASSERT_EQ(rounded.place, place) << pointText(error);
            ASSERT_EQ(rounded.error, writtenAt(countAt(error, place), place)) << pointText(error);
            ASSERT_EQ(rounded.value, writtenAt(countAt(value, place), place))
                << pointText(value) << " ± " << pointText(error);
            ++compared;
        }
    }
    EXPECT_EQ(compared, 90000);
}

}  // namespace

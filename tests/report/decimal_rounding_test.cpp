// Rounding on the exact decimal value, half away from zero, and the
// numbers written with a decimal comma.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <random>
#include <string>

#include "host/report/decimal_rounding.h"
#include "tests/report/decimal_text.h"

namespace {

using testing_support::decimalOf;

struct RoundingCase {
    const char* name;
    const char* value;  // exactly, as a decimal
    int place;
    const char* written;
};

void PrintTo(const RoundingCase& c, std::ostream* out) {
    *out << c.value << " at 10^" << c.place << " is " << c.written;
}

class DecimalRounding : public ::testing::TestWithParam<RoundingCase> {};

TEST_P(DecimalRounding, RoundsHalfAwayFromZeroAndWritesAComma) {
    const auto& c = GetParam();
    EXPECT_EQ(host::commaText(host::roundedAt(decimalOf(c.value), c.place), c.place), c.written);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DecimalRounding,
    ::testing::Values(RoundingCase{"HalfGoesUp", "0.25", -1, "0,3"}, RoundingCase{"BelowHalf", "0.2499999", -1, "0,2"},
                      RoundingCase{"HalfOfAWhole", "2.5", 0, "3"}, RoundingCase{"AlreadyThere", "7.1", -1, "7,1"},
                      RoundingCase{"ZerosToTheFraction", "3", -2, "3,00"},
                      RoundingCase{"CarryIntoANewFirstDigit", "9.96", -1, "10,0"},
                      RoundingCase{"CarryThroughEveryDigit", "999.5", 0, "1000"},
                      RoundingCase{"TensWithTheirZero", "137.339", 1, "140"},
                      RoundingCase{"HundredsOfASmallerValue", "98.1", 2, "100"},
                      RoundingCase{"FirstDigitJustBelowThePlace", "0.06", -1, "0,1"},
                      RoundingCase{"HalfAPlaceBelowTheFirstDigit", "0.5", 0, "1"},
                      RoundingCase{"LessThanHalfAPlace", "0.049", -1, "0,0"},
                      RoundingCase{"FarBelowThePlace", "0.0001", 1, "0"}, RoundingCase{"Zero", "0", -1, "0,0"},
                      RoundingCase{"ZeroAtTens", "0", 1, "0"}, RoundingCase{"LeadingZeroKept", "0.14", -2, "0,14"},
                      RoundingCase{"ZeroInsideTheFraction", "12.0449", -2, "12,04"}),
    [](const auto& test) { return std::string(test.param.name); });

// The double nearest to 0.95 lies below it, the one nearest to 0.25 is 0.25
// itself: the value stored decides, never a product such as 10 · x that may
// round up to the half.
TEST(DecimalRounding, ADoubleRoundsOnItsExactValue) {
    EXPECT_EQ(host::roundedText(0.95, -1), "0,9");
    EXPECT_EQ(host::roundedText(1.45, -1), "1,4");
    EXPECT_EQ(host::roundedText(0.25, -1), "0,3");
    EXPECT_EQ(host::roundedText(2.5, 0), "3");
    EXPECT_EQ(host::roundedText(1.005, -2), "1,00");  // 1.00499999999999989…
    EXPECT_EQ(host::roundedText(0.125, -2), "0,13");  // exact in binary: the half goes up
    EXPECT_EQ(host::roundedText(-2.5, 0), "3");       // the magnitude
}

TEST(DecimalRounding, ExactDecimalOfADoubleHasEveryDigit) {
    const auto tenth = host::exactDecimalOf(0.1);
    EXPECT_EQ(tenth.digits, "1000000000000000055511151231257827021181583404541015625");
    EXPECT_EQ(tenth.firstPower, -1);
    const auto large = host::exactDecimalOf(1e300);
    EXPECT_EQ(large.firstPower, 300);
    EXPECT_EQ(large.digits.substr(0, 10), "1000000000");
    // The smallest subnormal, 2^-1074: 751 significant digits from 10^-324.
    const auto smallest = host::exactDecimalOf(std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(smallest.firstPower, -324);
    EXPECT_EQ(smallest.digits.size(), 751u);
    EXPECT_EQ(smallest.digits.substr(0, 8), "49406564");
    EXPECT_EQ(smallest.digits.back(), '5');
    EXPECT_TRUE(host::exactDecimalOf(0.0).digits.empty());
}

// 100 · x is exact in double for every float, so both ways to the value in
// mN/m must give the same digits; the float's own comes from the table's
// whole-number arithmetic, the double's from the C++ library.
TEST(DecimalRounding, AFloatScaledByAPowerOfTenAgreesWithItsDouble) {
    std::mt19937 random(20260901);
    std::uniform_real_distribution<float> exponent(-30, 30);
    std::uniform_real_distribution<float> mantissa(1, 10);
    for (int i = 0; i < 2000; ++i) {
        const float x = mantissa(random) * std::pow(10.0f, exponent(random));
        const auto viaFloat = host::exactDecimalOf(x, 2);
        const auto viaDouble = host::exactDecimalOf(100 * static_cast<double>(x));
        ASSERT_EQ(viaFloat.digits, viaDouble.digits) << x;
        ASSERT_EQ(viaFloat.firstPower, viaDouble.firstPower) << x;
    }
    EXPECT_TRUE(host::exactDecimalOf(0.0f, 2).digits.empty());
}

}  // namespace

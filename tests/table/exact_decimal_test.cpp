// The whole-number arithmetic behind the cells: exact decimal values of
// floats, and the nearest float of a decimal, halves and ends of the range.
#include <gtest/gtest.h>

#include <iomanip>
#include <limits>
#include <ostream>
#include <string>

#include "table/exact_decimal.h"
#include "tests/support/case_names.h"

namespace {

// `digits` holds the significant digits without a point or trailing zeros, and `firstPower` is the
// power of ten of the first one: 0.375 is "375" from -1, and 1000 is "1" from 3.
struct ExpansionCase {
    float value;
    const char* digits;
    int firstPower;
};

// Nine significant digits are enough to tell any two different floats apart in a failure message.
void PrintTo(const ExpansionCase& c, std::ostream* os) {
    *os << std::setprecision(9) << c.value << " is " << c.digits << " from 10^" << c.firstPower;
}

class ExactExpansion : public ::testing::TestWithParam<ExpansionCase> {};

// Digits and power are checked separately, since a wrong power with correct digits is a different
// mistake from a lost digit.
TEST_P(ExactExpansion, HasEveryDigit) {
    const auto expansion = table::exactDecimal(GetParam().value);
    EXPECT_EQ(expansion.digits, GetParam().digits);
    EXPECT_EQ(expansion.firstPower, GetParam().firstPower);
}

// The expected strings are the exact values of the stored floats, not of the literals: 0.1f is
// slightly above a tenth, so its expansion runs to 24 digits. A replacement value needs its full
// binary expansion written out.
INSTANTIATE_TEST_SUITE_P(
    Values, ExactExpansion,
    ::testing::Values(ExpansionCase{1, "1", 0}, ExpansionCase{0.375f, "375", -1}, ExpansionCase{1000, "1", 3},
                      ExpansionCase{0.1f, "100000001490116119384765625", -1},
                      ExpansionCase{19.62f, "196200008392333984375", 1}, ExpansionCase{16777215, "16777215", 7},
                      ExpansionCase{std::numeric_limits<float>::max(), "34028234663852885981170418348451692544", 38},
                      // the smallest subnormal, 2^-149: 105 digits
                      ExpansionCase{std::numeric_limits<float>::denorm_min(),
                                    "14012984643248170709237295832899161312802619418765157717570682838897910826858606"
                                    "0148663818836212158203125",
                                    -45}),
    [](const auto& test) { return "Of_" + testing_support::caseName(test.param.value); });

// The decimal is given as the digits on either side of the point, without the point; either side
// may be empty, so a tenth is "" and "1".
struct NearestCase {
    const char* what;
    const char* whole;
    const char* fraction;
    float value;
};

// Hexadecimal output shows the float exactly, so neighbours one bit apart look different.
void PrintTo(const NearestCase& c, std::ostream* os) {
    *os << c.what << ": " << c.whole << "." << c.fraction << " is " << std::hexfloat << c.value;
}

class NearestFloat : public ::testing::TestWithParam<NearestCase> {};

// EXPECT_EQ allows no tolerance: a result one float away from the right one fails.
TEST_P(NearestFloat, RoundsToNearestEven) {
    const float value = table::nearestFloat(GetParam().whole, GetParam().fraction);
    EXPECT_EQ(value, GetParam().value) << GetParam().whole << '.' << GetParam().fraction;
}

// Ties are the hard part. Floats from 2^24 to 2^25 are 2 apart, so 16777217 lies midway between
// 16777216 and 16777218, and the one with the even significand wins. The fraction tie is 1 +
// 2^-24, midway between 1 and 1 + 2^-23. The overflow half is 2^128 - 2^103; one less still gives
// the largest float. At the bottom, the half is 2^-150, about 7.0065e-46, so 7e-46 goes to zero.
INSTANTIATE_TEST_SUITE_P(
    Decimals, NearestFloat,
    ::testing::Values(
        NearestCase{"nothing", "", "", 0.0f}, NearestCase{"zeros", "000", "000", 0.0f},
        NearestCase{"one", "1", "", 1.0f}, NearestCase{"a tenth", "", "1", 0x1.99999ap-4f},
        NearestCase{"a millionth", "", "000001", 0x1.0c6f7ap-20f},
        NearestCase{"the largest cell", "9999999", "", 9999999.0f},
        // 2^24 + 1 and 2^24 + 3 lie halfway: the even neighbour wins
        NearestCase{"a half below even", "16777217", "", 16777216.0f},
        NearestCase{"a half above even", "16777219", "", 16777220.0f},
        // just past that half, the upper neighbour
        NearestCase{"just past a half", "16777217", "0000001", 16777218.0f},
        NearestCase{"a tie in the fraction", "1", "00000005960464477539062500", 1.0f},
        NearestCase{"just past the tie in the fraction", "1", "00000005960464477539062501", 0x1.000002p0f},
        // the ends of single precision
        NearestCase{"the largest float", "340282346638528859811704183484516925440", "",
                    std::numeric_limits<float>::max()},
        NearestCase{"below the overflow half", "340282356779733661637539395458142568447", "",
                    std::numeric_limits<float>::max()},
        NearestCase{"the overflow half", "340282356779733661637539395458142568448", "",
                    std::numeric_limits<float>::infinity()},
        NearestCase{"the smallest subnormal", "", "000000000000000000000000000000000000000000001401298464324817",
                    std::numeric_limits<float>::denorm_min()},
        NearestCase{"below half the smallest subnormal", "", "0000000000000000000000000000000000000000000007", 0.0f},
        NearestCase{"above half the smallest subnormal", "",
                    "0000000000000000000000000000000000000000000007006492321624086",
                    std::numeric_limits<float>::denorm_min()}),
    [](const auto& test) { return testing_support::caseName(test.param.what); });

}  // namespace

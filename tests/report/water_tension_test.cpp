// The table value of water's surface tension: the IAPWS formula against an
// evaluation of its own in long double and against the published table,
// and the temperatures it refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "host/report/decimal_rounding.h"
#include "host/report/water_tension.h"

namespace {

// The same formula, written out independently in extended precision.
long double iapwsLongDouble(long double celsius) {
    const long double tau = 1.0L - (celsius + 273.15L) / 647.096L;
    return 235.8L * std::pow(tau, 1.256L) * (1.0L - 0.625L * tau);
}

TEST(WaterSurfaceTension, FollowsTheFormulaFromZeroToForty) {
    for (int hundredths = 0; hundredths <= 4000; ++hundredths) {
        const double celsius = hundredths / 100.0;
        const auto value = host::waterSurfaceTension(celsius);
        ASSERT_TRUE(value) << celsius;
        ASSERT_NEAR(*value, static_cast<double>(iapwsLongDouble(celsius)), 1e-9) << celsius;
    }
}

// The points of the release's table, rounded to 0.01 mN/m (30 °C is 71.19:
// the formula gives 71.194).
TEST(WaterSurfaceTension, MatchesThePublishedPoints) {
    const struct {
        double celsius;
        const char* written;
    } points[] = {{0, "75,65"},  {10, "74,22"}, {20, "72,74"}, {25, "71,97"},
                  {30, "71,19"}, {40, "69,60"}, {100, "58,91"}};
    for (const auto& point : points) {
        const auto value = host::waterSurfaceTension(point.celsius);
        ASSERT_TRUE(value) << point.celsius;
        EXPECT_EQ(host::roundedText(*value, -2), point.written) << point.celsius << " °C";
    }
}

TEST(WaterSurfaceTension, RefusesATemperatureOutsideZeroToAHundred) {
    EXPECT_TRUE(host::waterSurfaceTension(0));
    EXPECT_TRUE(host::waterSurfaceTension(100));
    const struct {
        double celsius;
        const char* message;
    } refused[] = {
        {-0.5, "the temperature -0.5 °C is outside 0 to 100 °C"},
        {100.25, "the temperature 100.25 °C is outside 0 to 100 °C"},
        {400, "the temperature 400 °C is outside 0 to 100 °C"},
        {std::numeric_limits<double>::quiet_NaN(), "the temperature nan °C is outside 0 to 100 °C"},
        {-std::numeric_limits<double>::infinity(), "the temperature -inf °C is outside 0 to 100 °C"},
    };
    for (const auto& c : refused) {
        const auto value = host::waterSurfaceTension(c.celsius);
        ASSERT_FALSE(value) << c.celsius;
        EXPECT_EQ(value.failure().message, c.message);
        EXPECT_TRUE(value.failure().path.empty());
    }
}

}  // namespace

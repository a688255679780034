// The browser build writes the report's numbers with printf, the desktop
// build with std::to_chars: both must give the same text for every number,
// or the page's report would differ from the window's.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "host/report/number_chars.h"

namespace {

using Limits = std::numeric_limits<double>;

// Where the forms are easy to get wrong: ties of fixed and exponent, the
// ends of the range, halves, zeros' signs, what is not a number.
const std::vector<double> kHardNumbers = {
    0.0,
    -0.0,
    1,
    20,
    22.5,
    -5.5,
    100,
    120,
    72.74,
    0.1,
    0.3,
    0.1 + 0.2,
    1.0 / 3,
    2.0 / 3,
    9.5,
    0.05,
    0.25,
    -0.04,
    12345.65,
    1e15,
    1e16,
    1e17,
    1e21,
    1e22,
    1e23,
    123456789012345678.0,
    1e-4,
    1e-5,
    1.5e-5,
    1e-7,
    4.35e-3,
    Limits::min(),
    Limits::denorm_min(),
    Limits::max(),
    Limits::epsilon(),
    Limits::infinity(),
    -Limits::infinity(),
    Limits::quiet_NaN(),
    -Limits::quiet_NaN(),
};

// Doubles of every magnitude, from a fixed seed: random bits, none a NaN.
std::vector<double> sweptNumbers() {
    std::mt19937_64 random(20261225);
    std::vector<double> numbers;
    while (numbers.size() < 20000) {
        const std::uint64_t bits = random();
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isnan(value)) numbers.push_back(value);
    }
    return numbers;
}

TEST(NumberChars, ThePrintfFormsAreTheToCharsFormsForHardNumbers) {
    for (const double value : kHardNumbers) {
        EXPECT_EQ(host::shortestTextByPrintf(value), host::shortestText(value)) << value;
        EXPECT_EQ(host::fixedTextByPrintf(value, 1), host::fixedText(value, 1)) << value;
        EXPECT_EQ(host::scientificTextByPrintf(value, 770), host::scientificText(value, 770)) << value;
    }
}

TEST(NumberChars, ThePrintfFormsAreTheToCharsFormsForNumbersOfEveryMagnitude) {
    for (const double value : sweptNumbers()) {
        ASSERT_EQ(host::shortestTextByPrintf(value), host::shortestText(value)) << value;
        ASSERT_EQ(host::scientificTextByPrintf(value, 16), host::scientificText(value, 16)) << value;
        if (std::fabs(value) < 1e30) {
            ASSERT_EQ(host::fixedTextByPrintf(value, 1), host::fixedText(value, 1)) << value;
        }
    }
}

TEST(NumberChars, TheShortestFormChoosesTheShorterWrittenForm) {
    const std::vector<std::pair<double, std::string>> cases = {
        {20, "20"},       {-5.5, "-5.5"},    {1e22, "1e+22"}, {100, "100"}, {1e-7, "1e-07"},
        {0.001, "0.001"}, {0.0001, "1e-04"}, {-0.0, "-0"},    {120, "120"}, {Limits::quiet_NaN(), "nan"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(host::shortestTextByPrintf(value), text) << value;
}

}  // namespace

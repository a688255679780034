// How numbers become text and cell text becomes numbers.
#include <gtest/gtest.h>

#include <iomanip>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>

#include "table/number_format.h"
#include "tests/support/case_names.h"

namespace {

// `text` includes the leading character: a blank where a minus sign would stand, so 12 is " 12"
// and -2.5 is "-2.5".
struct FormatCase {
    float value;
    const char* text;
};

void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << std::setprecision(9) << c.value << " -> \"" << c.text << '"';
}

class FormatNumber : public ::testing::TestWithParam<FormatCase> {};

// The comparison is of whole strings, so the leading blank, a missing zero before the point and
// the two-digit exponent all count.
TEST_P(FormatNumber, WritesSevenSignificantDigits) {
    EXPECT_EQ(table::formatNumber(GetParam().value), GetParam().text) << GetParam().value;
}

// Rounding works on the stored value, and trailing zeros go afterwards: 1.765f is about
// 1.76499998, its seven digits 1.764999 round up to 1.765000, and 1.765 is left. 12345678 has
// eight whole digits, so it takes exponent form, with 1.2345678 rounded to 1.234568.
INSTANTIATE_TEST_SUITE_P(Values, FormatNumber,
                         ::testing::Values(
                             // the rules' own examples
                             FormatCase{0, " 0"}, FormatCase{12, " 12"}, FormatCase{0.5f, " .5"},
                             FormatCase{19.62f, " 19.62"}, FormatCase{1234567, " 1234567"},
                             FormatCase{0.0000001f, " .0000001"}, FormatCase{0.00000001f, " 1E-08"},
                             FormatCase{10000000, " 1E+07"}, FormatCase{12345678, " 1.234568E+07"},
                             // 19.6200008…: the eighth digit 0 rounds down; 1.76499998…: the 9 rounds up
                             FormatCase{1.765f, " 1.765"},
                             // an exact half rounds up, not to the even digit
                             FormatCase{1234566.5f, " 1234567"},
                             // 0.00999999977…: the carry runs through all seven digits
                             FormatCase{0.01f, " .01"},
                             // seven places below 1 stay plain; 0.0999999940… needs eight and goes to exponent form
                             FormatCase{0.000001f, " .000001"}, FormatCase{0.099999994f, " 9.999999E-02"},
                             FormatCase{123.4567f, " 123.4567"}, FormatCase{7654321.0f, " 7654321"},
                             // the ends of single precision
                             FormatCase{std::numeric_limits<float>::max(), " 3.402823E+38"},
                             FormatCase{std::numeric_limits<float>::denorm_min(), " 1.401298E-45"},
                             FormatCase{-2.5f, "-2.5"}),
                         [](const auto& test) { return "Of_" + testing_support::caseName(test.param.value); });

// `text` is what a cell may hold, padding blanks included.
struct ParseCase {
    const char* text;
    float value;
};

void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << '"' << c.text << "\" -> " << std::setprecision(9) << c.value;
}

class ParseNumber : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseNumber, ReadsDigitsAndOnePoint) {
    EXPECT_EQ(table::parseNumber(GetParam().text), GetParam().value) << '"' << GetParam().text << '"';
}

// Blanks are skipped wherever they stand, even between digits, so "1 2" is 12. Text without digits
// gives 0. Reading ends at a second point: " . .5" stops before its 5 and stays 0.
INSTANTIATE_TEST_SUITE_P(Texts, ParseNumber,
                         ::testing::Values(ParseCase{"1 2", 12}, ParseCase{"  1 2 3 . 5  ", 123.5f}, ParseCase{".", 0},
                                           ParseCase{"5.", 5}, ParseCase{".5", 0.5f}, ParseCase{"         ", 0},
                                           ParseCase{"", 0},
                                           // a second point cannot continue the number
                                           ParseCase{"1.5.3", 1.5f}, ParseCase{" . .5", 0},
                                           // the nearest single-precision numbers
                                           ParseCase{"  .1     ", 0.1f}, ParseCase{" .000001 ", 0.000001f},
                                           ParseCase{" 1234567 ", 1234567}, ParseCase{"9999999", 9999999},
                                           ParseCase{"19.62", 19.62f}),
                         [](const auto& test) {
    const std::string_view text = test.param.text;
    // A cell of blanks would be named Of_empty, just like the empty text, and GoogleTest refuses
    // duplicate names. The explicit std::string keeps both returns of the lambda the same type.
    if (!text.empty() && text.find_first_not_of(' ') == std::string_view::npos) return std::string("blanks");
    // Points are spelled out so that similar texts stay apart: "5." becomes Of_5_point and ".5"
    // becomes Of_point_5.
    return "Of_" + testing_support::caseNameOfDecimal(text);
});

}  // namespace

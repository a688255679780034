// Thousands of valid tables from a fixed seed: every analysis keeps the
// school's rule of figures, its terms add up to ε, the term it names is the
// largest, and its comparison agrees with the interval. Each check is
// reckoned here anew in long double, not taken from the analysis.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <random>
#include <string>

#include "host/report/analysis.h"
#include "table/limit_table.h"
#include "tests/report/outcomes.h"

namespace {

using Cells = std::array<std::string, table::kCellCount>;

constexpr int kTables = 5000;
// How far from a rounding's half a value must lie for a check in long double
// to tell the side: ties are the exact arithmetic's, tested with decimals.
constexpr long double kClearOfTheHalf = 1e-9L;

// A number with two decimals in [lower, upper], as a pupil types it; an
// error cell is left empty now and then.
std::string typedValue(std::mt19937& random, const table::LimitRow& limits, bool error) {
    if (error && std::uniform_int_distribution<int>(0, 9)(random) == 0) return "";
    const auto lowest = static_cast<long>(std::lround(limits.lower * 100));
    const auto highest = static_cast<long>(std::lround(limits.upper * 100));
    const long hundredths = std::uniform_int_distribution<long>(lowest, highest)(random);
    if (hundredths == 0) return "";
    return std::to_string(hundredths / 100) + "." + std::to_string(hundredths % 100 / 10) +
           std::to_string(hundredths % 10);
}

// The table value's formula, written out independently in extended precision.
long double iapwsLongDouble(long double celsius) {
    const long double tau = 1.0L - (celsius + 273.15L) / 647.096L;
    return 235.8L * std::pow(tau, 1.256L) * (1.0L - 0.625L * tau);
}

Cells randomCells(std::mt19937& random) {
    Cells cells;
    for (std::size_t i = 0; i < cells.size(); ++i)
        cells[i] = typedValue(random, table::LimitTable[i], i >= cells.size() / 2);
    return cells;
}

// A number the analysis wrote, read back: "40,9" is 40.9.
long double numberOf(std::string text) {
    if (const auto comma = text.find(','); comma != std::string::npos) text[comma] = '.';
    return std::stold(text);
}

int fractionDigitsOf(const std::string& text) {
    const auto comma = text.find(',');
    return comma == std::string::npos ? 0 : static_cast<int>(text.size() - comma - 1);
}

// The error's figures: d · 10^place with d in 2 to 9, or in 10 to 20 when
// its first figure is a 1 (10 to 19.99…) or it rounds up to one (9.5 to 9.99…).
void checkTheErrorsFigures(const host::ResultAnalysis& result) {
    const long double unit = std::pow(10.0L, result.rounded.place);
    const long double written = numberOf(result.rounded.error);
    const long double figures = std::round(written / unit);
    const long double error = result.coefficientError;
    EXPECT_NEAR(static_cast<double>(written / unit), static_cast<double>(figures), 1e-6);
    EXPECT_LE(std::fabs(written - error), unit / 2 * (1 + kClearOfTheHalf)) << result.rounded.error;
    if (figures >= 10) {
        EXPECT_LE(figures, 20) << result.rounded.error;
        EXPECT_LT(error, 20 * unit * (1 + kClearOfTheHalf)) << result.rounded.error;
        EXPECT_GE(error, 9.5L * unit * (1 - kClearOfTheHalf)) << result.rounded.error;
    } else {
        EXPECT_GE(figures, 2) << result.rounded.error;
        EXPECT_GE(error, 2 * unit * (1 - kClearOfTheHalf)) << result.rounded.error;
    }
}

// The value at the error's place: as many decimals, and the nearest there.
void checkTheValuesPlace(const host::ResultAnalysis& result) {
    const int place = result.rounded.place;
    const long double unit = std::pow(10.0L, place);
    EXPECT_EQ(fractionDigitsOf(result.rounded.value), std::max(0, -place)) << result.rounded.value;
    EXPECT_EQ(fractionDigitsOf(result.rounded.error), std::max(0, -place)) << result.rounded.error;
    const long double written = numberOf(result.rounded.value);
    EXPECT_LE(std::fabs(written - result.coefficient), unit / 2 * (1 + kClearOfTheHalf)) << result.rounded.value;
    EXPECT_EQ(result.resultText, "(" + result.rounded.value + " ± " + result.rounded.error + ") мН/м");
}

void checkTheTerms(const host::ResultAnalysis& result, const table::Measurements& v) {
    const auto& budget = result.budget;
    long double sum = 0;
    long double shares = 0;
    long double largest = 0;
    for (std::size_t i = 0; i < budget.terms.size(); ++i) {
        const int cell = static_cast<int>(i) + 1;
        const long double term = static_cast<long double>(v[cell + 4]) / v[cell];
        EXPECT_NEAR(static_cast<double>(budget.terms[i].value), static_cast<double>(term), 1e-15);
        sum += term;
        shares += budget.terms[i].share;
        largest = std::max(largest, term);
    }
    // ε = Δσ / σ; the stored Δσ is the sum times σ in single precision.
    EXPECT_NEAR(result.relativeError, static_cast<double>(sum), static_cast<double>(sum) * 1e-7);
    EXPECT_NEAR(static_cast<double>(shares), 1, 1e-12);
    ASSERT_TRUE(budget.largest);
    const auto& named = budget.terms[static_cast<std::size_t>(*budget.largest)];
    EXPECT_GE(static_cast<long double>(named.value), largest * (1 - 1e-15L));
    const std::string symbol(host::symbolOf(named.quantity));
    EXPECT_NE(result.largestTermText.find(" " + symbol + ": "), std::string::npos) << result.largestTermText;
    EXPECT_EQ(result.advice, std::string(host::adviceFor(named.quantity)));
    // "ε = 13 %": whole percent.
    const long double percent = 100 * sum;
    const bool clearOfAHalf = std::fabs(percent - std::floor(percent) - 0.5L) > 1e-5L;
    if (clearOfAHalf && percent >= 0.5L) {
        EXPECT_EQ(result.relativeErrorText, "ε = " + std::to_string(std::lround(percent)) + " %");
    }
}

void checkTheComparison(const host::ResultAnalysis& result, long double tableValue) {
    const long double apart = std::fabs(static_cast<long double>(result.coefficient) - tableValue);
    const long double error = result.coefficientError;
    if (std::fabs(apart - error) < error * kClearOfTheHalf) return;
    EXPECT_EQ(result.agreement, apart <= error ? host::Agreement::within : host::Agreement::outside);
    EXPECT_NEAR(result.distance, static_cast<double>(apart / error), 1e-9 * static_cast<double>(apart / error));
}

TEST(AnalysisProperties, HoldForThousandsOfValidTables) {
    std::mt19937 random(19650914);
    std::uniform_real_distribution<double> temperature(0, 40);
    int withTwoFigures = 0;
    int outside = 0;
    for (int i = 0; i < kTables; ++i) {
        const auto cells = randomCells(random);
        const auto outcome = testing_support::outcomeOfCells(cells);
        const double celsius = temperature(random);
        const auto analysis = host::analyse(outcome, celsius);
        ASSERT_TRUE(analysis);
        ASSERT_TRUE(analysis->result) << cells[0];
        const auto& result = *analysis->result;
        SCOPED_TRACE(cells[0] + " " + cells[1] + " " + cells[2] + " " + cells[3] + " ± " + cells[4] + " " + cells[5] +
                     " " + cells[6] + " " + cells[7] + " → " + result.resultText);
        if (result.coefficientError == 0) continue;  // every error empty: WithoutAnErrorTheResultStandsAlone
        checkTheErrorsFigures(result);
        checkTheValuesPlace(result);
        checkTheTerms(result, outcome.values);
        checkTheComparison(result, analysis->tableValue);
        EXPECT_NEAR(analysis->tableValue, static_cast<double>(iapwsLongDouble(celsius)), 0.005) << celsius;
        withTwoFigures += result.rounded.error.find_first_not_of("0,") == result.rounded.error.find('1');
        outside += result.agreement == host::Agreement::outside;
        if (::testing::Test::HasFailure()) break;
    }
    // The tables reach both sides of each rule.
    EXPECT_GT(withTwoFigures, kTables / 20);
    EXPECT_LT(withTwoFigures, kTables - kTables / 20);
    EXPECT_GT(outside, kTables / 20);
}

}  // namespace

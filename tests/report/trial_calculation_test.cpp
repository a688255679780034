// The report's arithmetic: exact decimals, the cells read as the table
// shows them, the water's trial line by line, and, over thousands of
// random tables, every number of every printed line reckoned anew from the
// numbers printed before it, in whole numbers of the test's own.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "host/report/decimal_number.h"
#include "host/report/trial_calculation.h"
#include "host/report/trial_series.h"
#include "table/limit_table.h"
#include "tests/report/outcomes.h"

namespace {

using host::Decimal;

Decimal decimal(const std::string& text) { return *host::cellDecimal(text); }

TEST(Decimal, ReadsTheCellsAsTheTableShowsThem) {
    struct Case {
        const char* cell;
        const char* text;
    };
    for (const auto& c : {Case{"10", "10"}, Case{".1", "0,1"}, Case{"1.10", "1,10"}, Case{" 1 5 ", "15"},
                          Case{"0", "0"}, Case{".0", "0,0"}, Case{"007.5", "7,5"}, Case{"1.5.3", "1,5"},
                          Case{"1.234567E+09", "1234567000"}, Case{"1.5E-08", "0,000000015"}})
        EXPECT_EQ(decimal(c.cell).text(), c.text) << c.cell;
    EXPECT_FALSE(host::cellDecimal(""));
    EXPECT_TRUE(decimal(".0").isZero());
}

TEST(Decimal, ComputesExactlyAndRoundsHalfAwayFromZero) {
    EXPECT_EQ((decimal("0.010") * decimal("9.81") * decimal("0.011")).trimmed().text(), "0,0010791");
    EXPECT_EQ((decimal("0.0909") + decimal("0.01") + decimal("12")).text(), "12,1009");
    EXPECT_EQ(distance(decimal("71.94"), decimal("72.5")).text(), "0,56");
    EXPECT_EQ(distance(decimal("72.5"), decimal("71.94")).text(), "0,56");
    EXPECT_EQ(quotient(decimal("0.0010791"), decimal("0.015"), -5).text(), "0,07194");
    EXPECT_EQ(quotient(decimal("1"), decimal("3"), -3).text(), "0,333");
    EXPECT_EQ(quotient(decimal("2"), decimal("3"), -3).text(), "0,667");
    EXPECT_EQ(quotient(decimal("1"), decimal("8"), -2).text(), "0,13");   // 0,125: the half goes up
    EXPECT_EQ(quotient(decimal("1"), decimal("40"), -2).text(), "0,03");  // 0,025
    EXPECT_EQ(quotient(decimal("250"), decimal("1"), 2).text(), "300");
    EXPECT_EQ(quotient(decimal("1"), decimal("3"), 1).text(), "0");
    EXPECT_EQ(decimal("0.95").roundedAt(-1).text(), "1,0");
    EXPECT_EQ(decimal("0.9499").roundedAt(-1).text(), "0,9");
    EXPECT_EQ(decimal("0.05").roundedAt(0).text(), "0");
    EXPECT_EQ(decimal("0.5").roundedAt(0).text(), "1");
    EXPECT_EQ(decimal("4").roundedAt(-2).text(), "4,00");
    EXPECT_EQ(quotientFirstPower(decimal("0.1"), decimal("1.1")), -2);
    EXPECT_EQ(quotientFirstPower(decimal("1"), decimal("1")), 0);
    EXPECT_EQ(quotientFirstPower(decimal("0.99"), decimal("1")), -1);
    EXPECT_EQ(quotientFirstPower(decimal("10"), decimal("1")), 1);
}

host::TrialCalculation trialOf(const std::array<std::string, table::kCellCount>& cells) {
    return host::calculateTrial(host::cellNumbersOf(testing_support::outcomeOfCells(cells)));
}

// The water's trial: every line as the report prints it, non-breaking
// spaces before the units.
TEST(TrialCalculation, TheWaterInSiUnits) {
    const auto trial = trialOf({"10", "1.1", "15", "5", ".1", ".1", ".1", ".1"});
    const std::string nbsp = "\u00a0";
    EXPECT_EQ(trial.sigmaLine, "σ = 0,010" + nbsp + "кг · 9,81" + nbsp + "м/с² · 0,011" + nbsp + "м / (2 · 0,15" +
                                   nbsp + "м · 0,05" + nbsp + "м) = 0,0010791" + nbsp + "Н·м / 0,015" + nbsp +
                                   "м² = 0,07194" + nbsp + "Н/м = 71,94" + nbsp + "мН/м");
    EXPECT_EQ(trial.epsilonLine,
              "ε = 0,1/10 + 0,1/1,1 + 0,1/15 + 0,1/5 ≈ "
              "0,0100 + 0,0909 + 0,0067 + 0,0200 = 0,1276 ≈ 13" +
                  nbsp + "%");
    // 9,179544 has seven figures: cut to four.
    EXPECT_EQ(trial.errorLine, "Δσ = ε·σ = 0,1276 · 71,94" + nbsp + "мН/м ≈ 9,180" + nbsp + "мН/м");
    EXPECT_EQ(trial.resultText, "(72 ± 9)" + nbsp + "мН/м");
    EXPECT_EQ(trial.largest, host::Quantity::tearStretch);
    EXPECT_EQ(trial.sharesText,
              "Δm/m 8" + nbsp + "%, Δ(ΔX)/ΔX 71" + nbsp + "%, ΔL/L 5" + nbsp + "%, Δ(ΔX′)/ΔX′ 16" + nbsp + "%");
}

TEST(TrialCalculation, ErrorsThatPlaceTheResultFinerCutSigmaFiner) {
    // Δσ 0,05 mN/m: σ to hundredths and a figure beyond.
    const auto small = trialOf({"10", "1.1", "15", "5", "", "", ".01", ""});
    EXPECT_EQ(small.resultText, "(71,94 ± 0,05)\u00a0мН/м");
    EXPECT_LT(small.sigma.exponent(), -2);
    // Every error empty: σ alone, to three figures.
    const auto none = trialOf({"10", "1.1", "15", "5", "", "", "", ""});
    EXPECT_FALSE(none.hasError);
    EXPECT_EQ(none.resultText, "71,9\u00a0мН/м");
    EXPECT_FALSE(none.largest);
    // A cut σ says so.
    const auto cut = trialOf({"7", "1.3", "11", "3", ".1", ".1", ".1", ".1"});
    EXPECT_NE(cut.sigmaLine.find(" ≈ "), std::string::npos) << cut.sigmaLine;
}

// The independent model: a decimal as a whole number of units of
// 10^-scale, in 128 bits.
struct Scaled {
    __int128 units = 0;
    int scale = 0;
};

// "0,0010791" or "9,81" as printed, the non-breaking space and unit after it ignored.
Scaled scaledOf(const std::string& text) {
    Scaled s;
    bool comma = false;
    for (const char c : text) {
        if (c == ',') {
            comma = true;
        } else if (c >= '0' && c <= '9') {
            s.units = s.units * 10 + (c - '0');
            if (comma) ++s.scale;
        } else {
            break;
        }
    }
    return s;
}

__int128 tenTo(int n) {
    __int128 p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

__int128 at(const Scaled& s, int scale) { return s.units * tenTo(scale - s.scale); }

Scaled product(const Scaled& a, const Scaled& b) { return {a.units * b.units, a.scale + b.scale}; }

// a / b rounded to `scale` decimals, halves up.
__int128 quotientAt(const Scaled& a, const Scaled& b, int scale) {
    const int shift = scale + b.scale - a.scale;
    const __int128 numerator = shift >= 0 ? a.units * tenTo(shift) : a.units;
    const __int128 denominator = shift >= 0 ? b.units : b.units * tenTo(-shift);
    return (2 * numerator + denominator) / (2 * denominator);
}

bool same(const Scaled& a, const Scaled& b) {
    const int scale = std::max(a.scale, b.scale);
    return at(a, scale) == at(b, scale);
}

// The numbers of a line, in order, as printed ("0,010", "9,81", "2", …);
// the symbols' letters and the operators are left out.
std::vector<std::string> numbersOf(const std::string& line) {
    static const std::regex number(R"((^|[ (/|])([0-9]+(,[0-9]+)?))");
    std::vector<std::string> out;
    for (auto it = std::sregex_iterator(line.begin(), line.end(), number); it != std::sregex_iterator(); ++it)
        out.push_back((*it)[2].str());
    return out;
}

std::string typedValue(std::mt19937& random, const table::LimitRow& limits, bool error) {
    if (error && std::uniform_int_distribution<int>(0, 7)(random) == 0) return "";
    const auto lowest = static_cast<long>(std::lround(limits.lower * 100));
    const auto highest = static_cast<long>(std::lround(limits.upper * 100));
    // Now and then a value of one figure, so that short quotients and ties come up.
    const long hundredths =
        std::uniform_int_distribution<int>(0, 3)(random) == 0
            ? 100 * std::uniform_int_distribution<long>(std::max(1L, lowest / 100), highest / 100)(random)
            : std::uniform_int_distribution<long>(lowest, highest)(random);
    if (hundredths == 0) return "";
    return std::to_string(hundredths / 100) + "." + std::to_string(hundredths % 100 / 10) +
           std::to_string(hundredths % 10);
}

void checkSigmaLine(const std::string& line) {
    // σ = m · 9,81 · ΔX / (2 · L · ΔX′) = numerator / denominator ≈ σ = σ in mN/m.
    ASSERT_EQ(line.rfind("σ = ", 0), 0U) << line;
    const auto n = numbersOf(line);
    ASSERT_EQ(n.size(), 10U) << line;
    EXPECT_EQ(n[1], "9,81");
    EXPECT_EQ(n[3], "2");
    const auto numerator = product(product(scaledOf(n[0]), scaledOf(n[1])), scaledOf(n[2]));
    EXPECT_TRUE(same(numerator, scaledOf(n[6]))) << line;
    const auto denominator = product(product(scaledOf(n[3]), scaledOf(n[4])), scaledOf(n[5]));
    EXPECT_TRUE(same(denominator, scaledOf(n[7]))) << line;
    const auto sigma = scaledOf(n[8]);
    EXPECT_EQ(quotientAt(scaledOf(n[6]), scaledOf(n[7]), sigma.scale), sigma.units) << line;
    const bool exact = same(product(sigma, scaledOf(n[7])), scaledOf(n[6]));
    EXPECT_NE(line.find(exact ? " = " + n[8] : " ≈ " + n[8]), std::string::npos) << line;
    EXPECT_TRUE(same({sigma.units, sigma.scale - 3}, scaledOf(n[9]))) << line;
}

// The four ratios, the four terms cut to one place, their sum and its percent.
void checkEpsilonLine(const std::string& line) {
    const auto n = numbersOf(line);
    ASSERT_EQ(n.size(), 14U) << line;
    const int scale = scaledOf(n[8]).scale;
    Scaled sum{0, scale};
    for (int i = 0; i < 4; ++i) {
        const auto term = scaledOf(n[static_cast<std::size_t>(8 + i)]);
        EXPECT_EQ(term.scale, scale) << line;
        EXPECT_EQ(quotientAt(scaledOf(n[static_cast<std::size_t>(2 * i)]),
                             scaledOf(n[static_cast<std::size_t>(2 * i + 1)]), scale),
                  term.units)
            << line;
        sum.units += term.units;
    }
    EXPECT_TRUE(same(sum, scaledOf(n[12]))) << line;
    const auto percent = scaledOf(n[13]);
    EXPECT_EQ(quotientAt({sum.units * 100, sum.scale}, {1, 0}, percent.scale), percent.units) << line;
}

// Whether `printed` is `exact` rounded to its last decimal, or, for a whole
// number, to the place of one of its trailing zeros (16040 for 16036).
bool roundsTo(const Scaled& exact, const std::string& printed) {
    const auto shown = scaledOf(printed);
    if (quotientAt(exact, {1, 0}, shown.scale) == shown.units) return true;
    if (shown.scale > 0) return false;
    __int128 unit = 1;
    for (auto zeros = printed.size(); zeros-- > 0 && printed[zeros] == '0';) {
        unit *= 10;
        if (quotientAt(exact, {unit, 0}, 0) * unit == shown.units) return true;
    }
    return false;
}

// Δσ = ε·σ: the product, whole or cut.
void checkErrorLine(const std::string& line, const std::string& sigma) {
    const auto n = numbersOf(line);
    ASSERT_EQ(n.size(), 3U) << line;
    EXPECT_EQ(n[1], sigma);
    const auto exact = product(scaledOf(n[0]), scaledOf(n[1]));
    const auto printed = scaledOf(n[2]);
    EXPECT_TRUE(roundsTo(exact, n[2])) << line;
    if (same(exact, printed)) EXPECT_NE(line.find(" = " + n[2]), std::string::npos) << line;
    else EXPECT_NE(line.find(" ≈ " + n[2]), std::string::npos) << line;
}

// The result: the error to one figure, two when the first is a 1; σ to the same place.
void checkResult(const host::TrialCalculation& trial, const std::string& sigma, const std::string& error) {
    const auto s = scaledOf(sigma), e = scaledOf(error);
    // The error's first figure and its power, in units of 10^-scale.
    const std::string digits = std::to_string(static_cast<long long>(e.units));
    const int firstPower = static_cast<int>(digits.size()) - 1 - e.scale;
    const int place = digits.front() == '1' ? firstPower - 1 : firstPower;
    EXPECT_EQ(trial.rounded.place, place) << error;
    const auto written = [](const Scaled& v, int p) {
        const __int128 count = quotientAt(v, {1, 0}, -p);
        std::string text = std::to_string(static_cast<long long>(count));
        if (p >= 0) return count == 0 ? std::string("0") : text + std::string(static_cast<std::size_t>(p), '0');
        const auto decimals = static_cast<std::size_t>(-p);
        if (text.size() <= decimals) text.insert(0, decimals + 1 - text.size(), '0');
        return text.substr(0, text.size() - decimals) + "," + text.substr(text.size() - decimals);
    };
    EXPECT_EQ(trial.rounded.error, written(e, place)) << error;
    EXPECT_EQ(trial.rounded.value, written(s, place)) << sigma << " ± " << error;
}

TEST(TrialCalculationProperties, EveryPrintedLineFollowsFromTheNumbersBeforeIt) {
    std::mt19937 random(20270104);
    int cut = 0, twoFigures = 0;
    for (int i = 0; i < 3000; ++i) {
        std::array<std::string, table::kCellCount> cells;
        for (std::size_t c = 0; c < cells.size(); ++c)
            cells[c] = typedValue(random, table::LimitTable[c], c >= cells.size() / 2);
        const auto trial = trialOf(cells);
        SCOPED_TRACE(trial.sigmaLine);
        checkSigmaLine(trial.sigmaLine);
        if (!trial.hasError) continue;
        checkEpsilonLine(trial.epsilonLine);
        const auto sigma = numbersOf(trial.sigmaLine).back();
        checkErrorLine(trial.errorLine, sigma);
        checkResult(trial, sigma, numbersOf(trial.errorLine).back());
        cut += trial.sigmaLine.find(" ≈ ") != std::string::npos;
        twoFigures += trial.rounded.error.find_first_not_of("0,") == trial.rounded.error.find('1');
        if (::testing::Test::HasFailure()) break;
    }
    // Both sides of each rule came up.
    EXPECT_GT(cut, 100);
    EXPECT_GT(twoFigures, 100);
}

// "(a + b + c) / n = sum / n ≈ mean": the sum exact, the mean its quotient
// to the digits printed; the numbers after `from`.
Scaled checkMean(const std::vector<std::string>& n, std::size_t from, std::size_t count) {
    Scaled sum{0, 0};
    for (std::size_t i = 0; i < count; ++i) {
        const auto term = scaledOf(n[from + i]);
        const int scale = std::max(sum.scale, term.scale);
        sum = {at(sum, scale) + at(term, scale), scale};
    }
    EXPECT_EQ(n[from + count], std::to_string(count));
    EXPECT_TRUE(same(sum, scaledOf(n[from + count + 1]))) << n[from + count + 1];
    const auto mean = scaledOf(n[from + count + 3]);
    EXPECT_EQ(quotientAt(sum, {static_cast<__int128>(count), 0}, mean.scale), mean.units) << n[from + count + 3];
    return mean;
}

TEST(TrialCalculationProperties, EveryLineOfTheMeanFollowsFromTheTrials) {
    std::mt19937 random(7031);
    int means = 0;
    for (int i = 0; i < 500 && !::testing::Test::HasFailure(); ++i) {
        std::vector<host::ReportEntry> entries;
        const auto trials = std::uniform_int_distribution<int>(2, 3)(random);
        for (int t = 0; t < trials; ++t) {
            // Values near the water's, so that few are blunders.
            const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
            const std::string tear = "1." + std::to_string(pick(0, 3)) + std::to_string(pick(0, 9));
            entries.push_back({testing_support::outcomeOfCells({std::to_string(pick(9, 11)), tear, "15", "5", ".1",
                                                                "." + std::to_string(pick(1, 2)), ".1", ".1"}),
                               {}});
        }
        const auto figures = host::sessionFigures(entries, 20);
        ASSERT_TRUE(figures);
        if (!figures->mean) continue;
        ++means;
        const auto& m = *figures->mean;
        const auto taken = m.numbers.size();
        SCOPED_TRACE(m.meanLine + " | " + m.spreadLine + " | " + m.instrumentLine + " | " + m.errorLine);
        const auto sigma = checkMean(numbersOf(m.meanLine), 0, taken);
        // (|σ1 − σ| + …) / n = (d1 + …) / n = sum / n ≈ spread
        const auto spreadNumbers = numbersOf(m.spreadLine);
        for (std::size_t t = 0; t < taken; ++t) {
            const auto value = scaledOf(spreadNumbers[2 * t]), mean = scaledOf(spreadNumbers[2 * t + 1]);
            EXPECT_TRUE(same(mean, sigma));
            const int scale = std::max(value.scale, mean.scale);
            const __int128 difference = at(value, scale) - at(mean, scale);
            EXPECT_TRUE(
                same({difference < 0 ? -difference : difference, scale}, scaledOf(spreadNumbers[2 * taken + 1 + t])));
        }
        const auto spread = checkMean(spreadNumbers, 2 * taken + 1, taken);
        const auto instrument = checkMean(numbersOf(m.instrumentLine), 0, taken);
        const auto e = numbersOf(m.errorLine);
        ASSERT_EQ(e.size(), 3U);
        EXPECT_TRUE(same(scaledOf(e[0]), spread));
        EXPECT_TRUE(same(scaledOf(e[1]), instrument));
        const int scale = std::max(spread.scale, instrument.scale);
        EXPECT_TRUE(same({at(spread, scale) + at(instrument, scale), scale}, scaledOf(e[2])));
    }
    EXPECT_GT(means, 300);
}

}  // namespace

/*
 * Turns one table outcome into the figures and Russian sentences of a report. The table value for
 * the temperature comes first, since without it there is no analysis; then the empty cells are
 * listed, and last comes either a full result or a sentence saying why there is none. Numbers
 * travel two ways: as doubles in mN/m for ratios and comparisons, and as exact decimals of the
 * stored values for the rounded σ and Δσ. A zero Δσ is a case of its own throughout, with its own
 * rounding, advice and comparison.
 */
#include "host/report/analysis.h"

#include <cmath>
#include <cstddef>
#include <string_view>

#include "host/report/decimal_rounding.h"
#include "host/report/number_chars.h"
#include "host/report/trial_series.h"

namespace host {

namespace {

// σ in mN/m is 100 = 10^2 times the stored σ (masses in grams, lengths in
// centimetres).
constexpr double kMilliPerStored = 100;
// Must stay the power of ten of kMilliPerStored, or the printed σ and the compared σ would differ
// in scale.
constexpr int kMilliPerStoredPower = 2;
constexpr int kTableValuePlace = -2;             // 72,74 мН/м
constexpr int kDistancePlace = -1;               // 2,3 Δσ
constexpr int kFiguresWithoutAnError = 3;        // 71,9 мН/м
constexpr double kSmallestWholePercent = 0.005;  // below it ε is written "ε < 0,5 %"

constexpr std::string_view kUnit = " мН/м";

std::string percentText(double fraction) { return roundedText(100 * fraction, 0) + " %"; }

std::string relativeErrorTextOf(double epsilon) {
    // A small but real error would otherwise round to "0 %" and read as none; an ε of exactly 0
    // goes on to the line below.
    if (epsilon > 0 && epsilon < kSmallestWholePercent) return "ε < 0,5 %";
    return "ε = " + percentText(epsilon);
}

// With no error to round by, σ keeps three significant figures.
SchoolRounding withoutAnError(const table::ExactDecimal& value) {
    // For 71,9 the first digit stands at power 1, so the place is 1 - 2 = -1, the tenths.
    const int place = value.firstPower - (kFiguresWithoutAnError - 1);
    return {commaText(roundedAt(value, place), place), "0", place};
}

std::string largestTermTextOf(const ErrorBudget& budget) {
    if (!budget.largest) return {};
    // The largest quantity's enumerator is the index of its term, so the two orders must match.
    const auto& term = budget.terms[static_cast<std::size_t>(*budget.largest)];
    return "Наибольший вклад в погрешность даёт " + std::string(symbolOf(term.quantity)) + ": " +
           percentText(term.share) + " от ε.";
}

void compareWithTable(ResultAnalysis& result, double tableValue) {
    // Leaving here also keeps the division by Δσ below from dividing by zero; the distance stays
    // 0.
    if (result.coefficientError == 0) {
        result.agreement = Agreement::unknown;
        result.comparisonText = "Без погрешности нельзя сказать, совпадает ли результат с табличным значением.";
        return;
    }
    const double apart = std::fabs(result.coefficient - tableValue);
    result.distance = apart / result.coefficientError;
    // Unrounded numbers are compared and the edge counts as within. With σ = 60, Δσ = 5.5 and a
    // table value of 72.74, they are 12.74 apart, which is outside and written as 2,3 Δσ.
    result.agreement = apart <= result.coefficientError ? Agreement::within : Agreement::outside;
    result.comparisonText =
        result.agreement == Agreement::within
            ? "Результат совпадает с табличным значением в пределах погрешности."
            : "Результат отличается от табличного значения на " + roundedText(result.distance, kDistancePlace) + " Δσ.";
}

ResultAnalysis resultOf(const context::TableOutcome& outcome, double tableValue) {
    ResultAnalysis result;
    result.coefficient = kMilliPerStored * static_cast<double>(outcome.coefficient);
    result.coefficientError = kMilliPerStored * static_cast<double>(outcome.coefficientError);
    // A σ of zero or less gives ε = 0 instead of a division by zero or a negative share.
    result.relativeError = result.coefficient > 0 ? result.coefficientError / result.coefficient : 0;
    result.budget = errorBudgetOf(outcome.values);
    // Taken from the stored number, not from the double above, so the multiplication by 100 adds
    // no rounding of its own before the digits are cut.
    const auto value = exactDecimalOf(outcome.coefficient, kMilliPerStoredPower);
    const auto error = exactDecimalOf(outcome.coefficientError, kMilliPerStoredPower);
    if (error.digits.empty()) {
        result.rounded = withoutAnError(value);
        result.resultText = result.rounded.value + std::string(kUnit);
        result.advice = "Оцените погрешности измерений: без них результат не с чем сравнить.";
    } else {
        result.rounded = roundAsSchoolsDo(value, error);
        result.resultText = "(" + result.rounded.value + " ± " + result.rounded.error + ")" + std::string(kUnit);
        if (result.budget.largest) result.advice = adviceFor(*result.budget.largest);
    }
    result.relativeErrorText = relativeErrorTextOf(result.relativeError);
    result.largestTermText = largestTermTextOf(result.budget);
    // Reads the coefficient and its error from the result, so it has to follow their assignment.
    compareWithTable(result, tableValue);
    return result;
}

// "не задано значение L" or "не заданы значения m, L": the quantities
// whose values the table lacked.
std::string missingValuesOf(const std::vector<EmptyCell>& cells) {
    std::string names;
    int count = 0;
    for (const auto& cell : cells) {
        // Empty error cells do not prevent a result, so they are not named as the reason for its
        // absence.
        if (cell.error) continue;
        if (count++ > 0) names += ", ";
        names += symbolOf(cell.quantity);
    }
    return (count == 1 ? "не задано значение " : "не заданы значения ") + names;
}

std::string verdictTextOf(const context::TableOutcome& outcome, const std::vector<EmptyCell>& cells) {
    // Tested first: here the size of the values is the reason, whatever cells are empty.
    if (outcome.beyondReckoning)
        return "Коэффициент не вычислен: значения далеко вне пределов, программа не может с ними считать.";
    return "Коэффициент не вычислен: " + missingValuesOf(cells) + ".";
}

}  // namespace

Result<Analysis> analyse(const context::TableOutcome& outcome, double temperatureC) {
    const auto tableValue = waterSurfaceTension(temperatureC);
    if (!tableValue) return tableValue.failure();
    Analysis analysis;
    analysis.temperature = temperatureC;
    analysis.tableValue = *tableValue;
    analysis.tableValueText = roundedText(*tableValue, kTableValuePlace) + std::string(kUnit);
    analysis.tableValueLine =
        "Табличное значение при " + temperatureText(temperatureC) + " °C: " + analysis.tableValueText + ".";
    // Filled before the branch below, because the verdict names its missing values from this list.
    analysis.emptyCells = emptyCellsOf(outcome);
    analysis.emptyCellsText = emptyCellsText(analysis.emptyCells);
    if (outcome.computed) analysis.result = resultOf(outcome, *tableValue);
    else analysis.verdictText = verdictTextOf(outcome, analysis.emptyCells);
    return analysis;
}

}  // namespace host

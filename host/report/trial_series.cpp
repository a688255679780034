/*
 * Turns the kept outcomes of a session into its figures and a written conclusion. The trials are
 * reckoned first and compared with the table value of water, which marks the blunders. The mean is
 * then taken over the results left, and the conclusion reads trials and mean together. Comparisons
 * use the numbers as they are written in the report, so the text cannot contradict the figures
 * beside it. Each stage fills SessionFigures for the next, so their order in sessionFigures
 * matters.
 */
#include "host/report/trial_series.h"

#include <algorithm>
#include <cstddef>

#include "host/report/decimal_rounding.h"
#include "host/report/quantities.h"
#include "host/report/water_tension.h"

namespace host {

namespace {

constexpr int kTemperaturePlace = -1;  // 22,5 °C
constexpr int kTablePlace = -2;        // 72,74 мН/м
constexpr int kFiguresWithoutAnError = 3;

std::string unit(std::string_view name) { return std::string(kUnitSpace) + std::string(name); }
std::string milli(const Decimal& value) { return withUnit(value, "мН/м"); }

// A number the report wrote with a comma, read back: "72" or "40,9".
Decimal decimalOfText(std::string text) {
    // The comma becomes a point before the text goes to cellDecimal; text it gives no number for
    // counts as 0.
    std::replace(text.begin(), text.end(), ',', '.');
    return cellDecimal(text).value_or(Decimal());
}

// The four values as the cells show them are not 0 (the table computed
// with them, so they never are).
bool hasEveryValue(const CellNumbers& cells) {
    for (std::size_t i = 0; i < kQuantities.size(); ++i)
        if (valueOf(cells, i).isZero()) return false;
    return true;
}

// Gives the reason a trial has no result. Values beyond reckoning come first and stand alone;
// otherwise the zero or empty values are listed, separated by semicolons.
std::string whyNoResultOf(const context::TableOutcome& outcome, const std::vector<EmptyCell>& cells) {
    if (outcome.beyondReckoning) return "значения так далеко вне пределов, что программа не может с ними считать";
    std::string out;
    for (const auto& cell : cells) {
        // A missing error does not prevent a result, it counts as zero, so only values are named
        // as reasons.
        if (cell.error) continue;
        if (!out.empty()) out += "; ";
        const std::string symbol(symbolOf(cell.quantity));
        out += cell.typedZero ? "значение " + symbol + " — ноль (в ячейке введён 0), а на ноль делить нельзя"
                              : "не введено значение " + symbol + " (ячейка пуста)";
    }
    // Reached with nothing listed when the outcome was not computed although no value cell is
    // named as empty or zero.
    return out.empty() ? "коэффициент не вычислен" : out;
}

// The result as written, read back for comparing: σ and Δσ at their place.
struct Written {
    Decimal sigma;
    Decimal error;
    bool hasError = false;
    std::string text;
};

Written writtenOf(const SchoolRounding& rounded, bool hasError, const std::string& text) {
    return {decimalOfText(rounded.value), decimalOfText(rounded.error), hasError, text};
}

// The limits 20 and 120 themselves still pass. With 40 ± 5 against 72,74 the distance is 32,74,
// more than 3 · 5 = 15, so the result is a blunder. Without an error only the range can tell.
bool isBlunder(const Written& result, const Decimal& table) {
    if (result.sigma < Decimal(static_cast<unsigned long long>(kLowestLikely)) ||
        Decimal(static_cast<unsigned long long>(kHighestLikely)) < result.sigma)
        return true;
    return result.hasError &&
           Decimal(static_cast<unsigned long long>(kBlunderErrors)) * result.error < distance(result.sigma, table);
}

// "(71,94 + 72,50 + 70,10) / 3 = 214,54 / 3 ≈ 71,513": the mean of `values`
// cut one figure below the finest of them.
Decimal meanOf(const std::vector<Decimal>& values, std::string& line) {
    Decimal sum;
    // Starting at 0 means that whole numbers, too, get a mean with at least one decimal place to
    // be cut at.
    int finest = 0;
    std::string terms;
    for (std::size_t i = 0; i < values.size(); ++i) {
        sum = sum + values[i];
        finest = std::min(finest, values[i].exponent());
        terms += (i == 0 ? "" : " + ") + values[i].text();
    }
    const Decimal count{static_cast<unsigned long long>(values.size())};
    Decimal mean = quotient(sum, count, finest - 1);
    const bool exact = mean * count == sum;
    // An exact mean without the zero the cut would leave: 75,21, not 75,210.
    if (exact && mean.trimmed().exponent() >= finest) mean = mean.roundedAt(finest);
    line += "(" + terms + ") / " + count.text() + " = " + sum.text() + " / " + count.text() + (exact ? " = " : " ≈ ") +
            milli(mean);
    return mean;
}

// Two trials, 70 ± 3 and 74 ± 5, give the mean 72, the spread (2 + 2) / 2 = 2 and the instrument
// error (3 + 5) / 2 = 4, so the error is 6. The blunder marks must be set before this is called.
std::optional<SeriesMean> meanOfTrials(const std::vector<Trial>& trials) {
    SeriesMean mean;
    std::vector<Decimal> sigmas, errors;
    for (const auto& trial : trials) {
        if (!trial.calculation || trial.blunder) continue;
        mean.numbers.push_back(trial.number);
        // The numbers taken are the cut ones of the trial's own lines, not the rounded result, so
        // the mean does not gather the rounding of each trial.
        sigmas.push_back(trial.calculation->sigma);
        errors.push_back(trial.calculation->sigmaError);
    }
    // One result has no spread, so it is left to stand for itself in the conclusion.
    if (mean.numbers.size() < 2) return std::nullopt;
    mean.meanLine = "σср = ";
    mean.sigma = meanOf(sigmas, mean.meanLine);
    std::vector<Decimal> deviations;
    std::string differences;
    for (std::size_t i = 0; i < sigmas.size(); ++i) {
        // Measured from the mean as printed, so this follows meanOf for σ and the differences
        // shown can be checked by hand.
        deviations.push_back(distance(sigmas[i], mean.sigma));
        differences += (i == 0 ? "" : " + ") + ("|" + sigmas[i].text() + " − " + mean.sigma.text() + "|");
    }
    mean.spreadLine = "Δσсл = (" + differences + ") / " + std::to_string(sigmas.size()) + " = ";
    mean.spread = meanOf(deviations, mean.spreadLine);
    mean.instrumentLine = "Δσпр = ";
    mean.instrument = meanOf(errors, mean.instrumentLine);
    mean.error = mean.spread + mean.instrument;
    mean.errorLine =
        "Δσср = Δσсл + Δσпр = " + mean.spread.text() + " + " + mean.instrument.text() + " = " + milli(mean.error);
    // Happens when the results are equal and none has an error. roundAsSchoolsDo needs an error
    // above zero, so three figures are kept instead, as for a single trial.
    if (mean.error.isZero()) {
        const int place = mean.sigma.firstPower() - (kFiguresWithoutAnError - 1);
        mean.rounded = {mean.sigma.roundedAt(place).text(), "0", place};
        mean.resultText = mean.rounded.value + unit("мН/м");
    } else {
        mean.rounded = roundAsSchoolsDo(mean.sigma.exact(), mean.error.exact());
        mean.resultText = "(" + mean.rounded.value + " ± " + mean.rounded.error + ")" + unit("мН/м");
    }
    return mean;
}

std::string atTheTemperature(const SessionFigures& figures) {
    return "с табличным значением " + figures.tableValueText + " при " + figures.temperatureText + unit("°C");
}

// Needs a trial with a calculation, since it is read without a check.
std::string blunderText(const Trial& trial, const SessionFigures& figures) {
    const auto& calculation = *trial.calculation;
    const auto written = writtenOf(calculation.rounded, calculation.hasError, calculation.resultText);
    // Repeats the range test of isBlunder to tell which of the two grounds applies; when both do,
    // the range is named. The two tests must be changed together.
    const bool outOfRange = written.sigma < Decimal(static_cast<unsigned long long>(kLowestLikely)) ||
                            Decimal(static_cast<unsigned long long>(kHighestLikely)) < written.sigma;
    return "Опыт " + std::to_string(trial.number) + ": σ = " + calculation.resultText + " — вероятный промах: " +
           (outOfRange ? "у воды не бывает σ вне 20–120" + unit("мН/м")
                       : "результат дальше трёх погрешностей от табличного значения " + figures.tableValueText) +
           ". Проверьте единицы (масса — в граммах, длины — в сантиметрах) и не перепутаны ли ΔX (растяжение "
           "резинки в момент отрыва рамки) и ΔX′ (растяжение под грузом); этот опыт в итог не взят.";
}

std::string agreementText(const Written& result, const SessionFigures& figures) {
    // 72 ± 9 against 72,74 is 0,74 apart and agrees. A distance equal to the error also counts as
    // agreement.
    const Decimal apart = distance(result.sigma, figures.table);
    if (!result.hasError)
        return "Погрешности не заданы, поэтому сравнить результат σ = " + result.text + " " +
               atTheTemperature(figures) + " нельзя; разница " + milli(apart) + ".";
    if (!(result.error < apart))
        return "Результат σ = " + result.text + " совпадает в пределах погрешности " + atTheTemperature(figures) + ".";
    return "Результат σ = " + result.text + " не совпадает " + atTheTemperature(figures) + ": отличается на " +
           milli(apart) + ", больше погрешности " + milli(result.error) + ".";
}

std::string largestTermText(Quantity quantity, const Decimal& share) {
    return "Больше всего точность испортило измерение " + std::string(symbolOf(quantity)) + ": его вклад " +
           std::string(termSymbolOf(quantity)) + " — " + share.text() + unit("%") + " от ε. " +
           std::string(adviceFor(quantity));
}

// What spoiled the precision most: the largest term of the trials taken
// together, or, for a mean, the trials' spread when it is the larger part.
std::string precisionText(const SessionFigures& figures) {
    // When the spread is the larger part, better instruments would help less than repeating the
    // trials alike, so the advice is about the manner of measuring. Equal parts fall through to
    // the terms.
    if (figures.mean && figures.mean->instrument < figures.mean->spread)
        return "Разброс опытов (Δσсл = " + milli(figures.mean->spread) +
               ") больше их приборной погрешности: опыты повторены неодинаково. Отсчитывайте ΔX в один и тот же "
               "момент отрыва и при одном положении глаз против линейки.";
    std::array<Decimal, kQuantities.size()> sums;
    Decimal total;
    for (const auto& trial : figures.trials) {
        // Blunders are left out, as they are from the mean, so the advice concerns the results
        // that count.
        if (!trial.calculation || trial.blunder) continue;
        for (std::size_t i = 0; i < sums.size(); ++i) sums[i] = sums[i] + trial.calculation->terms[i];
        total = total + trial.calculation->epsilon;
    }
    // Also keeps the division below from a zero total.
    if (total.isZero()) return "Оцените погрешности измерений: без них результат не с чем сравнить.";
    std::size_t largest = 0;
    // The strict comparison gives the first quantity the preference among equal sums.
    for (std::size_t i = 1; i < sums.size(); ++i)
        if (sums[largest] < sums[i]) largest = i;
    // The share is of all the ε added together: sums of 0,05 in a total of 0,2 give 25 %.
    return largestTermText(kQuantities[largest], quotient(sums[largest].shifted(2), total, 0));
}

// Blunders are told first, then the agreement with the table value, then the advice on precision.
// With no result at all, the reasons of the trials take the place of all three.
std::vector<std::string> conclusionOf(const SessionFigures& figures) {
    std::vector<std::string> out;
    std::optional<Written> result;
    int results = 0;
    for (const auto& trial : figures.trials) {
        if (!trial.calculation) continue;
        // Blunders are counted as well, so a session of nothing but blunders is not reported as
        // having found no coefficient.
        ++results;
        if (trial.blunder) out.push_back(blunderText(trial, figures));
        else if (!figures.mean)
            result = writtenOf(trial.calculation->rounded, trial.calculation->hasError, trial.calculation->resultText);
    }
    // The mean replaces single results in the comparison, and its error decides whether a
    // comparison is possible.
    if (figures.mean)
        result = writtenOf(figures.mean->rounded, !figures.mean->error.isZero(),
                           figures.mean->resultText + " (среднее опытов)");
    if (results == 0) {
        if (figures.trials.empty()) return {"Опытов пока нет."};
        std::string why = "Коэффициент не найден: ни один опыт не дал результата.";
        for (const auto& trial : figures.trials)
            why += " Опыт " + std::to_string(trial.number) + ": " + trial.whyNoResult + ".";
        out.push_back(why);
        return out;
    }
    if (!result) return out;  // every result a blunder: no advice on precision
    out.push_back(agreementText(*result, figures));
    out.push_back(precisionText(figures));
    return out;
}

}  // namespace

std::string temperatureText(double celsius) {
    std::string text = roundedText(celsius, kTemperaturePlace);
    // Drops a zero tenth: "20,0" becomes "20", while "22,5" stays. The size test comes first so
    // that the position of the last two characters exists.
    if (text.size() > 2 && text.compare(text.size() - 2, 2, ",0") == 0) text.resize(text.size() - 2);
    return text;
}

Result<SessionFigures> sessionFigures(const std::vector<ReportEntry>& entries, double temperature) {
    SessionFigures figures;
    // The table value at the temperature as written, so that the two agree.
    if (const auto check = waterSurfaceTension(temperature); !check) return check.failure();
    figures.temperatureText = temperatureText(temperature);
    // Read back from the text, so 22,46 is looked up as 22,5, the temperature the reader sees.
    figures.temperature = decimalOfText(figures.temperatureText).approximate();
    const auto tableValue = waterSurfaceTension(figures.temperature);
    if (!tableValue) return tableValue.failure();
    figures.tableValue = *tableValue;
    figures.tableValueText = roundedText(*tableValue, kTablePlace) + unit("мН/м");
    // The Decimal comes from the same rounding as the text, so distances are measured from the
    // printed value.
    figures.table = decimalOfText(roundedText(*tableValue, kTablePlace));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        Trial trial;
        trial.number = static_cast<int>(i + 1);
        trial.cells = cellNumbersOf(entries[i].outcome);
        trial.emptyCells = emptyCellsOf(entries[i].outcome);
        // calculateTrial divides by the values, so the cells are tested here too and not just the
        // outcome's own flag.
        if (entries[i].outcome.computed && hasEveryValue(trial.cells)) {
            trial.calculation = calculateTrial(trial.cells);
            const auto& c = *trial.calculation;
            trial.blunder = isBlunder(writtenOf(c.rounded, c.hasError, c.resultText), figures.table);
        } else {
            trial.whyNoResult = whyNoResultOf(entries[i].outcome, trial.emptyCells);
        }
        figures.trials.push_back(std::move(trial));
    }
    // The mean needs every trial's blunder mark, and the conclusion chooses its wording by whether
    // there is a mean.
    figures.mean = meanOfTrials(figures.trials);
    figures.conclusion = conclusionOf(figures);
    return figures;
}

}  // namespace host

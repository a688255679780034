/*
 * Works out one trial from the digits of its cells and writes the lines that show the working. The
 * cells become SI values, then the numerator and denominator of σ; the error ratios are summed to
 * ε, and σ is cut as finely as its rounded result needs. Later steps reckon with the numbers
 * already cut for printing, so a reader who repeats a printed line gets the printed answer.
 * TrialCalculation carries everything from step to step, which makes the order of the steps in
 * calculateTrial binding.
 */
#include "host/report/trial_calculation.h"

#include <algorithm>
#include <cstddef>

namespace host {

namespace {

constexpr std::size_t kQuantityCount = kQuantities.size();
// Grams to kilograms, centimetres to metres.
constexpr std::array<int, kQuantityCount> kToSi = {-3, -2, -2, -2};
constexpr int kMilliPerSi = 3;          // N/m to mN/m
constexpr int kSigmaFigures = 4;        // 0,07194 Н/м at least
constexpr int kCoarsestTermPlace = -4;  // 0,0909 at least
constexpr int kTermFigures = 3;         // the largest term to three figures at least
constexpr int kFiguresWithoutAnError = 3;
constexpr int kExactErrorDigits = 4;  // Δσ printed whole up to this many figures, else cut
// Bounds both refinement loops, so neither can run without end when its condition is not met.
constexpr int kMostRefinements = 40;  // how many digits a cut may gain; far more than any table needs

const Decimal kTwo{2ULL};

// A number of a cell as the table shows it, with a comma: "1,1", "0,1".
std::string cellText(const CellNumbers& cells, std::size_t index) { return cells[index] ? cells[index]->text() : "0"; }

// "=" when the number printed is the exact one, else "≈".
std::string_view equalsOrAbout(bool exact) { return exact ? " = " : " ≈ "; }

// Two passes: the first finds the power of ten of the largest ratio, the second cuts every ratio
// at one common place and adds up ε from the cut terms, so the printed sum is exact.
void calculateTerms(const CellNumbers& cells, TrialCalculation& trial) {
    int largestPower = kCoarsestTermPlace;
    bool any = false;
    for (std::size_t i = 0; i < kQuantityCount; ++i) {
        // A zero has no first significant figure to measure, so it takes no part in choosing the
        // place.
        if (errorOf(cells, i).isZero()) continue;
        const int power = quotientFirstPower(errorOf(cells, i), valueOf(cells, i));
        largestPower = any ? std::max(largestPower, power) : power;
        any = true;
    }
    // A largest term of 0,12 has power -1 and would need -3, but the coarsest place allowed is -4;
    // one of 0,00523 has power -3 and is cut at -5.
    const int place = std::min(kCoarsestTermPlace, largestPower - (kTermFigures - 1));
    Decimal largestTerm;
    for (std::size_t i = 0; i < kQuantityCount; ++i) {
        trial.terms[i] = quotient(errorOf(cells, i), valueOf(cells, i), place);
        trial.epsilon = trial.epsilon + trial.terms[i];
        // The strict comparison keeps the first of equal terms, and leaves the largest unset when
        // all terms are zero.
        if (largestTerm < trial.terms[i]) {
            largestTerm = trial.terms[i];
            trial.largest = kQuantities[i];
        }
    }
    trial.hasError = !trial.epsilon.isZero();
}

// Δσ = ε·σ as printed: whole when short, else cut to four figures and finer
// until the school's rounding of σ ± Δσ is the one of the exact product.
Decimal printedError(const Decimal& sigma, const Decimal& exact) {
    if (exact.significantDigits() <= kExactErrorDigits) return exact.trimmed();
    const auto wanted = roundAsSchoolsDo(sigma.exact(), exact.exact());
    // For 9,2156 the first power is 0, so the first cut is at -3 and gives 9,216.
    int place = exact.firstPower() - (kSigmaFigures - 1);
    for (int i = 0; i < kMostRefinements; ++i, --place) {
        const Decimal cut = exact.roundedAt(place);
        const auto rounded = roundAsSchoolsDo(sigma.exact(), cut.exact());
        // Both the place and the figures must agree, since a cut can cross a boundary of the
        // rounding rule and change how many figures are kept.
        if (rounded.place == wanted.place && rounded.error == wanted.error) return cut;
    }
    // No cut agreed within the limit, so the exact product is printed instead.
    return exact.trimmed();
}

// σ in N/m cut to four figures, and finer while the result's last figure is
// not above the printed σ's last, or its rounding there differs from the
// exact quotient's.
void calculateSigma(TrialCalculation& trial) {
    // A σ of 0,07194 has first power -2, so the cut starts at -5. The denominator must not be zero
    // here.
    int place = quotientFirstPower(trial.numerator, trial.denominator) - (kSigmaFigures - 1);
    for (int i = 0; i < kMostRefinements; ++i, --place) {
        trial.sigmaSi = quotient(trial.numerator, trial.denominator, place);
        trial.sigma = trial.sigmaSi.shifted(kMilliPerSi);
        int resultPlace = 0;
        if (trial.hasError) {
            // The error depends on the σ just cut, so it is reckoned afresh in every pass together
            // with the place of the result.
            trial.sigmaErrorExact = trial.epsilon * trial.sigma;
            trial.sigmaError = printedError(trial.sigma, trial.sigmaErrorExact);
            trial.rounded = roundAsSchoolsDo(trial.sigma.exact(), trial.sigmaError.exact());
            resultPlace = trial.rounded.place;
        } else {
            trial.sigmaErrorExact = trial.sigmaError = Decimal();
            // Without an error there is no place to round to, so three figures are kept: 71,94 has
            // first power 1, which gives place -1 and 71,9.
            resultPlace = trial.sigma.firstPower() - (kFiguresWithoutAnError - 1);
            trial.rounded = {trial.sigma.roundedAt(resultPlace).text(), "0", resultPlace};
        }
        // Taken from the fraction itself, not from the σ already cut, because rounding twice can
        // go astray: 71,9496 to 71,95 to 72,0, but directly to 71,9. The place is three lower
        // because the quotient is in N/m.
        const Decimal exactAtResult =
            quotient(trial.numerator, trial.denominator, resultPlace - kMilliPerSi).shifted(kMilliPerSi);
        // The cut is moved to mN/m before comparing: place -5 is -2 there, finer than a result in
        // whole units. A result at -2 would need one more digit, and the loop goes on.
        if (place + kMilliPerSi < resultPlace && trial.sigma.roundedAt(resultPlace) == exactAtResult) return;
    }
}

std::string sigmaLineOf(const TrialCalculation& trial) {
    // Multiplying back tests for a lost remainder without another division, which could itself be
    // cut.
    const bool exact = trial.sigmaSi * trial.denominator == trial.numerator;
    return "σ = " + withUnit(trial.si[0], "кг") + " · " + withUnit(kGravity, "м/с²") + " · " +
           withUnit(trial.si[1], "м") + " / (2 · " + withUnit(trial.si[2], "м") + " · " + withUnit(trial.si[3], "м") +
           ") = " + withUnit(trial.numerator, "Н·м") + " / " + withUnit(trial.denominator, "м²") +
           std::string(equalsOrAbout(exact)) + withUnit(trial.sigmaSi, "Н/м") + " = " + withUnit(trial.sigma, "мН/м");
}

// The ratios are printed in the table's own units, which cancel, so the pupil finds the digits of
// the cells. An empty error cell appears as 0.
std::string epsilonLineOf(const CellNumbers& cells, const TrialCalculation& trial) {
    std::string ratios, terms;
    bool exact = true;
    for (std::size_t i = 0; i < kQuantityCount; ++i) {
        const std::string plus = i == 0 ? "" : " + ";
        ratios += plus + cellText(cells, i + kQuantityCount) + "/" + cellText(cells, i);
        terms += plus + trial.terms[i].text();
        // One cut term is enough to turn the sign of the whole line into "≈".
        exact = exact && trial.terms[i] * valueOf(cells, i) == errorOf(cells, i);
    }
    return "ε = " + ratios + std::string(equalsOrAbout(exact)) + terms + " = " + trial.epsilon.text() + " ≈ " +
           percentText(trial.epsilon);
}

std::string errorLineOf(const TrialCalculation& trial) {
    const bool exact = trial.sigmaError == trial.sigmaErrorExact;
    return "Δσ = ε·σ = " + trial.epsilon.text() + " · " + withUnit(trial.sigma, "мН/м") +
           std::string(equalsOrAbout(exact)) + withUnit(trial.sigmaError, "мН/м");
}

// Divides by ε, so it is called only for a trial with an error. A term of 0,05 in an ε of 0,2 is 5
// / 0,2 = 25 %. The shares are found separately and need not add up to exactly 100.
std::string sharesOf(const TrialCalculation& trial) {
    std::string out;
    for (std::size_t i = 0; i < kQuantityCount; ++i) {
        if (i > 0) out += ", ";
        out += std::string(termSymbolOf(kQuantities[i])) + " " +
               quotient(trial.terms[i].shifted(2), trial.epsilon, 0).text() + std::string(kUnitSpace) + "%";
    }
    return out;
}

}  // namespace

CellNumbers cellNumbersOf(const context::TableOutcome& outcome) {
    CellNumbers cells;
    for (std::size_t i = 0; i < cells.size(); ++i) cells[i] = cellDecimal(outcome.cellTexts[i]);
    return cells;
}

Decimal valueOf(const CellNumbers& cells, std::size_t quantity) { return cells[quantity].value_or(Decimal()); }
Decimal errorOf(const CellNumbers& cells, std::size_t quantity) {
    return cells[quantity + kQuantityCount].value_or(Decimal());
}

std::string withUnit(const Decimal& value, std::string_view unit) {
    return value.text() + std::string(kUnitSpace) + std::string(unit);
}

std::string percentText(const Decimal& fraction) {
    const Decimal percent = fraction.shifted(2);
    // 0,1281 is 12,81 % with first power 1, so it is kept to the unit: 13 %. 0,0238 is 2,38 % with
    // power 0, kept to the tenth: 2,4 %. The upper limit of 0 keeps percentages of 100 and more
    // from being rounded to tens.
    const int place = std::min(0, percent.firstPower() - 1);
    return percent.roundedAt(place).text() + std::string(kUnitSpace) + "%";
}

TrialCalculation calculateTrial(const CellNumbers& cells) {
    TrialCalculation trial;
    for (std::size_t i = 0; i < kQuantityCount; ++i) trial.si[i] = valueOf(cells, i).shifted(kToSi[i]);
    trial.numerator = (trial.si[0] * kGravity * trial.si[1]).trimmed();
    trial.denominator = (kTwo * trial.si[2] * trial.si[3]).trimmed();
    // The terms come before σ because calculateSigma reads ε and hasError; the lines come last
    // because they print what both have settled.
    calculateTerms(cells, trial);
    calculateSigma(trial);
    trial.sigmaLine = sigmaLineOf(trial);
    trial.resultText =
        (trial.hasError ? "(" + trial.rounded.value + " ± " + trial.rounded.error + ")" : trial.rounded.value) +
        std::string(kUnitSpace) + "мН/м";
    if (trial.hasError) {
        trial.epsilonLine = epsilonLineOf(cells, trial);
        trial.errorLine = errorLineOf(trial);
        trial.epsilonText = percentText(trial.epsilon);
        trial.sharesText = sharesOf(trial);
    }
    return trial;
}

}  // namespace host

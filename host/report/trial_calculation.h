// The arithmetic of one trial as the report prints it: σ from the numbers
// the table's cells show, in SI units, and its relative and absolute error.
// Every number is a Decimal reckoned exactly from the numbers before it;
// where a quotient is cut, the report says "≈" and keeps enough digits for
// the school's rounding of the result to come out as it would from the
// exact value.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "host/report/decimal_number.h"
#include "host/report/quantities.h"
#include "host/report/school_rounding.h"
#include "program/table_outcome.h"

namespace host {

// The eight cells as Decimals in the table's units (grams, centimetres):
// none for an empty cell, 0 for a typed zero.
using CellNumbers = std::array<std::optional<Decimal>, 8>;
CellNumbers cellNumbersOf(const context::TableOutcome& outcome);

// The value (0 to 3) and the error (0 to 3) of a quantity; 0 for an empty cell.
Decimal valueOf(const CellNumbers& cells, std::size_t quantity);
Decimal errorOf(const CellNumbers& cells, std::size_t quantity);

inline const Decimal kGravity{981ULL, -2};  // g, m/s²

struct TrialCalculation {
    // m in kg; ΔX, L, ΔX' in m: the cells' digits, the point moved.
    std::array<Decimal, 4> si;
    Decimal numerator;                // m·g·ΔX, N·m
    Decimal denominator;              // 2·L·ΔX', m²
    Decimal sigmaSi;                  // their quotient in N/m, cut as printed
    Decimal sigma;                    // the same in mN/m
    std::array<Decimal, 4> terms;     // Δm/m, Δ(ΔX)/ΔX, ΔL/L, Δ(ΔX')/ΔX', each cut as printed
    Decimal epsilon;                  // their sum, exact
    Decimal sigmaErrorExact;          // ε·σ, exact, mN/m
    Decimal sigmaError;               // the same as printed: exact, or cut
    bool hasError = false;            // ε > 0
    SchoolRounding rounded;           // σ ± Δσ as schools write it (σ to three figures without an error)
    std::optional<Quantity> largest;  // the largest term, the first of equals; none without an error

    // The printed lines, without HTML: the formula with the pupil's
    // numbers, ε term by term, Δσ, and the result.
    std::string sigmaLine;
    std::string epsilonLine;
    std::string errorLine;
    std::string resultText;   // "(72 ± 9) мН/м"; "71,9 мН/м" without an error
    std::string epsilonText;  // "13 %"
    std::string sharesText;   // "Δm/m 8 %, Δ(ΔX)/ΔX 71 %, …"
};

// For a trial whose four values are not 0.
TrialCalculation calculateTrial(const CellNumbers& cells);

// ε as a percentage: two figures, at most to the whole percent ("13 %",
// "2,4 %").
std::string percentText(const Decimal& fraction);

// A number with the unit after a non-breaking space: "0,010 кг".
std::string withUnit(const Decimal& value, std::string_view unit);
inline constexpr std::string_view kUnitSpace = "\u00a0";

}  // namespace host

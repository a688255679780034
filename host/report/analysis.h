// What a lab report says about one outcome of the table: the result as a
// school writes it, where its error comes from and how to make it smaller,
// and how it compares with the table value for water. Every text is UTF-8,
// a sentence or a figure ready to be put into a page.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/files/failure.h"
#include "host/report/empty_cells.h"
#include "host/report/error_budget.h"
#include "host/report/school_rounding.h"
#include "host/report/water_tension.h"
#include "program/table_outcome.h"

namespace host {

// Whether the interval [σ − Δσ, σ + Δσ] holds the table value.
enum class Agreement {
    within,
    outside,
    unknown,  // no error to compare with: every error cell was empty
};

struct ResultAnalysis {
    double coefficient = 0;         // σ in mN/m, from the stored σ (100 times it)
    double coefficientError = 0;    // Δσ in mN/m, from the stored Δσ
    double relativeError = 0;       // ε = Δσ / σ; the budget's terms add up to it
    ErrorBudget budget;             // Δm/m, Δ(ΔX)/ΔX, ΔL/L, Δ(ΔX')/ΔX' and their shares of ε
    SchoolRounding rounded;         // σ and Δσ as a school writes them
    std::string resultText;         // "(72 ± 9) мН/м"; "71,9 мН/м" without an error
    std::string relativeErrorText;  // "ε = 13 %"
    std::string largestTermText;  // "Наибольший вклад в погрешность даёт ΔX: 71 % от ε."; empty without an error
    std::string advice;  // how to make the largest term smaller (or to measure the errors)
    Agreement agreement = Agreement::unknown;
    double distance = 0;         // |σ − table value| / Δσ; 0 without an error
    std::string comparisonText;  // "Результат совпадает с табличным значением в пределах погрешности."
};

struct Analysis {
    double temperature = kRoomTemperature;  // °C
    double tableValue = 0;                  // σ of water at that temperature, mN/m
    std::string tableValueText;             // "72,74 мН/м"
    std::string tableValueLine;             // "Табличное значение при 20 °C: 72,74 мН/м."
    std::optional<ResultAnalysis> result;   // none when the table gave a verdict
    std::string verdictText;                // with a verdict: why there is no result; empty with one
    std::vector<EmptyCell> emptyCells;      // with a result too (an empty error cell)
    std::string emptyCellsText;  // "Пустые ячейки: значение m; погрешность Δm."; empty for none
};

// The analysis of `outcome` at the room's temperature. A temperature outside
// 0 to 100 °C is refused (waterSurfaceTension).
Result<Analysis> analyse(const context::TableOutcome& outcome, double temperatureC = kRoomTemperature);

}  // namespace host

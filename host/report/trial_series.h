// The trials of a session as the report tells them: each reckoned on its
// own (host/report/trial_calculation), a likely blunder named, the mean of
// two or more results with its error, and the conclusion drawn from them.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "host/files/failure.h"
#include "host/report/decimal_number.h"
#include "host/report/empty_cells.h"
#include "host/report/trial_calculation.h"
#include "program/table_outcome.h"

namespace host {

struct ReportEntry {
    context::TableOutcome outcome;
    std::tm when{};  // the local time the table showed it
};

// A result further than this many errors from the table value, or outside
// the range below, is a likely blunder.
inline constexpr int kBlunderErrors = 3;
inline constexpr int kLowestLikely = 20;    // mN/m
inline constexpr int kHighestLikely = 120;  // mN/m

struct Trial {
    int number = 0;  // from 1, oldest first
    CellNumbers cells;
    std::vector<EmptyCell> emptyCells;            // the cells that read 0: empty or a typed zero
    std::optional<TrialCalculation> calculation;  // none for a verdict
    bool blunder = false;
    std::string whyNoResult;  // for a verdict: "не введено значение m; значение L — ноль"
};

// The mean of the trials with a result that are not blunders, when there
// are two or more: σ by the mean, its error by the mean absolute deviation
// of the trials from it added to the mean of their own errors.
struct SeriesMean {
    std::vector<int> numbers;  // the trials taken
    Decimal sigma;             // the mean, cut as printed
    Decimal spread;            // the mean absolute deviation, cut as printed
    Decimal instrument;        // the mean of the trials' Δσ, cut as printed
    Decimal error;             // spread + instrument, exact
    SchoolRounding rounded;
    std::string meanLine, spreadLine, instrumentLine, errorLine;
    std::string resultText;  // "(72 ± 10) мН/м"
};

struct SessionFigures {
    double temperature = 20;      // °C, to the tenth as the report writes it
    std::string temperatureText;  // "20", "22,5"
    double tableValue = 0;        // mN/m at that temperature
    Decimal table;                // the same to the hundredth, as printed
    std::string tableValueText;   // "72,74 мН/м"
    std::vector<Trial> trials;
    std::optional<SeriesMean> mean;
    std::vector<std::string> conclusion;  // the paragraphs of the conclusion
};

// The figures of `entries` (in the order they came) at `temperature` °C; a
// temperature outside 0 to 100 °C is refused.
Result<SessionFigures> sessionFigures(const std::vector<ReportEntry>& entries, double temperature);

// A temperature as the report writes it: to the tenth, without ",0".
std::string temperatureText(double celsius);

}  // namespace host

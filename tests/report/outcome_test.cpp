// The outcome a visit to the table reports carries σ and Δσ as the table
// stored them, so that a report can round them itself.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/run_program.h"
#include "host/headless/headless_host.h"
#include "host/report/analysis.h"
#include "table/surface_tension.h"
#include "tests/support/headless_run.h"

namespace {

using testing_support::kPastTitle;

// Keys that lead from the start of the program to the table; both scripts begin with them.
const std::string kToTable = kPastTitle + "{Down}{Down}{Enter}";

// Copies each outcome as it is reported, so the tests can look at them after the run has ended.
class KeptOutcomes final : public context::OutcomeListener {
public:
    void tableOutcome(const context::TableOutcome& outcome) override { outcomes.push_back(outcome); }
    std::vector<context::TableOutcome> outcomes;
};

// Runs the whole program on scripted keys, so the outcomes come from the table itself and not from
// a helper's imitation. The listener is passed by address and must outlive the run.
std::vector<context::TableOutcome> outcomesOf(const std::string& script) {
    display::Machine machine;
    host::ScriptedKeys scripted(testing_support::keysOf(script));
    host::HeadlessHost keys(machine, scripted);
    KeptOutcomes kept;
    app::runProgram(machine, keys, nullptr, &kept);
    return kept.outcomes;
}

TEST(TableOutcome, CarriesTheStoredCoefficientAndItsError) {
    const auto outcomes =
        outcomesOf(kToTable + "10{Enter}1.1{Enter}15{Enter}5{Enter}.1{Enter}.1{Enter}.1{Enter}.1{Down}{Enter}");
    // Checked before outcomes[0] is read, which would be out of bounds for an empty list.
    ASSERT_EQ(outcomes.size(), 1u);
    const auto& outcome = outcomes[0];
    ASSERT_TRUE(outcome.computed);
    const auto figures = table::computeResult(outcome.values);
    ASSERT_TRUE(figures);
    // Exact equality is meant: the same formula on the same stored values must give the same
    // floats, so any rounding on the way to the listener would show here.
    EXPECT_EQ(outcome.coefficient, figures->coefficient);
    EXPECT_EQ(outcome.coefficientError, figures->coefficientError);
    // Printed 71.93 ± 9.177: the stored figures lie above the cut ones.
    EXPECT_FLOAT_EQ(outcome.shownValue, 71.93f);
    EXPECT_FLOAT_EQ(outcome.shownError, 9.177f);
    // Stored σ is above 71.935 mN/m, so rounding it to two decimals would give 71.94, while the
    // table shows 71.93. This proves that the outcome carries more than the printed digits; the
    // error is checked likewise against 9.1775.
    EXPECT_GT(100 * outcome.coefficient, 71.935f);
    EXPECT_GT(100 * outcome.coefficientError, 9.1775f);
    const auto analysis = host::analyse(outcome);
    ASSERT_TRUE(analysis && analysis->result);
    EXPECT_EQ(analysis->result->resultText, "(72 ± 9) мН/м");
}

// No cell is filled in, so the outcome is a verdict: both coefficients stay zero and the analysis
// succeeds but holds no result.
TEST(TableOutcome, AVerdictCarriesNoCoefficientAndTellsTheEmptyCells) {
    const auto outcomes = outcomesOf(kToTable + "{Down}{Down}{Enter}nnnnnnnn");
    ASSERT_EQ(outcomes.size(), 1u);
    const auto& outcome = outcomes[0];
    EXPECT_FALSE(outcome.computed);
    EXPECT_EQ(outcome.coefficient, 0);
    EXPECT_EQ(outcome.coefficientError, 0);
    const auto analysis = host::analyse(outcome);
    ASSERT_TRUE(analysis);
    EXPECT_FALSE(analysis->result);
    EXPECT_EQ(analysis->emptyCells.size(), 8u);
    // The names follow the cells' index order, the four values first and then their errors.
    EXPECT_EQ(analysis->emptyCellsText, "Пустые ячейки: значения m, ΔX, L, ΔX′; погрешности Δm, Δ(ΔX), ΔL, Δ(ΔX′).");
}

}  // namespace

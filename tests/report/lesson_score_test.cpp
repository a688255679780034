// What a learning platform is given for an outcome: the mark by its rule,
// the trial's answer as the screen prints it, the table value it is judged
// against, and the analysis in words; and the report that says the mark.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "host/report/lesson_score.h"
#include "host/report/report_page.h"
#include "tests/report/outcomes.h"

namespace {

using Cells = std::array<std::string, table::kCellCount>;
using host::TrialJudgement;
using testing_support::outcomeOfCells;

// m 10 g, ΔX 1.1 cm, L 15 cm, ΔX' 5 cm, every error 0.1: printed 71.93 ± 9.177.
const Cells kWater = {"10", "1.1", "15", "5", ".1", ".1", ".1", ".1"};

// One row of the table test: the cells and temperature that go in, then what the record and the
// mark line must say. An empty response stands for an outcome without a result, and the expected
// computed flag is derived from it.
struct ScoreCase {
    const char* name;
    Cells cells;
    // In °C; it picks the table value, 72.74 at 20 and 58.91 at 100, and so can change the mark
    // for the same cells.
    double temperature;
    int score;
    TrialJudgement judgement;
    const char* response;
    const char* tableValue;
    const char* line;
};

// Lets a failing case print its name.
std::ostream& operator<<(std::ostream& out, const ScoreCase& c) { return out << c.name; }

class LessonScore : public testing::TestWithParam<ScoreCase> {};

// The outcome is built twice from the same cells, once for the record and once for the analysis,
// because the mark line is made from the analysis and not from the record. Both must agree with
// the one row.
TEST_P(LessonScore, FollowsTheRule) {
    const ScoreCase& c = GetParam();
    const auto record = host::lessonRecord(outcomeOfCells(c.cells), c.temperature);
    ASSERT_TRUE(record) << record.failure().message;
    EXPECT_EQ(record->score, c.score);
    EXPECT_EQ(record->judgement, c.judgement);
    EXPECT_EQ(record->response, c.response);
    // The std::string makes this a comparison of text; two plain char pointers would be compared
    // by address.
    EXPECT_EQ(record->computed, std::string(c.response) != "");
    EXPECT_EQ(record->tableValue, c.tableValue);
    const auto analysis = host::analyse(outcomeOfCells(c.cells), c.temperature);
    ASSERT_TRUE(analysis);
    EXPECT_EQ(host::lessonScoreLine(*analysis), c.line);
}

// 71.93 ± 9.177 spans about 62.75 to 81.11. At 20 °C 72.74 lies inside, so 60 + 40 = 100; at 100
// °C 58.91 lies outside, so 60 stays and the answer is wrong. Without errors there is no interval,
// so the judgement is neutral. A zero mass makes outcomeOfCells return a verdict before any
// formula: no response and 0 points, yet the table value is still given.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, LessonScore,
    testing::Values(
        ScoreCase{"TheWaterInsideItsInterval", kWater, 20, 100, TrialJudgement::correct, "71.93", "72.74",
                  "Оценка для платформы: 100 из 100 (результат — 60, табличное значение внутри σ ± Δσ — ещё 40)."},
        // At 100 °C water's 58.9 mN/m lies below 71.93 − 9.18.
        ScoreCase{"TheSameResultOutsideTheBoilingWatersValue", kWater, 100, 60, TrialJudgement::wrong, "71.93", "58.91",
                  "Оценка для платформы: 60 из 100 (результат — 60)."},
        ScoreCase{"NoErrorsNothingToCompare",
                  {"10", "1.1", "15", "5", "", "", "", ""},
                  20,
                  60,
                  TrialJudgement::neutral,
                  "71.93",
                  "72.74",
                  "Оценка для платформы: 60 из 100 (результат — 60)."},
        ScoreCase{"AVerdict",
                  {"0", "1.1", "15", "5", ".1", ".1", ".1", ".1"},
                  20,
                  0,
                  TrialJudgement::wrong,
                  "",
                  "72.74",
                  "Оценка для платформы: 0 из 100 (нет результата)."}),
    [](const testing::TestParamInfo<ScoreCase>& param) { return std::string(param.param.name); });

TEST(LessonRecord, SaysTheAnalysisInWordsAndRefusesATemperatureOutOfRange) {
    // No temperature is passed: the default must be 20 °C, as the summary below says.
    const auto record = host::lessonRecord(outcomeOfCells(kWater));
    ASSERT_TRUE(record);
    // The error 9.177 is rounded to 9 and the value to the same place, 72; 9.177 / 71.93 is about
    // 12.8 %, written as 13 %. The summary uses a decimal comma, while the record's tableValue has
    // a point.
    EXPECT_EQ(record->summary,
              "σ = (72 ± 9) мН/м, ε = 13 %. Табличное значение при 20 °C: 72,74 мН/м. "
              "Результат совпадает с табличным значением в пределах погрешности.");
    const auto verdict = host::lessonRecord(outcomeOfCells({"0", "1.1", "15", "5", ".1", ".1", ".1", ".1"}));
    ASSERT_TRUE(verdict);
    // rfind from position 0 can match only at the start, so this checks the prefix; the size check
    // after it demands that a reason follows.
    EXPECT_EQ(verdict->summary.rfind("Нет результата: ", 0), 0U) << verdict->summary;
    EXPECT_GT(verdict->summary.size(), std::string("Нет результата: ").size());
    EXPECT_FALSE(host::lessonRecord(outcomeOfCells(kWater), 120));
}

// An empty mark must give the very same page as no mark at all. The angle brackets in the third
// call show that the mark is escaped before it enters the HTML.
TEST(LessonRecord, TheReportSaysTheMarkOnlyWhenGivenOne) {
    const std::vector<host::ReportEntry> entries{{outcomeOfCells(kWater), {}}};
    const host::ReportHeading heading{"Иванова Мария", {}, 20};
    const auto plain = host::reportPage(heading, entries);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->find("Оценка для платформы"), std::string::npos);
    const auto unmarked = host::reportPage(heading, entries, "");
    ASSERT_TRUE(unmarked);
    EXPECT_EQ(*unmarked, *plain);
    const auto scored = host::reportPage(heading, entries, "Оценка для платформы: 100 из 100 <все>.");
    ASSERT_TRUE(scored);
    EXPECT_NE(scored->find("<p class=\"mark\">Оценка для платформы: 100 из 100 &lt;все&gt;.</p>"), std::string::npos);
}

}  // namespace

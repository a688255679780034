// What a learning platform takes back from one outcome of the table: the
// mark for its gradebook out of 100, the trial as a numeric answer, and the
// analysis in a line of words.
//
// The mark: a result (the coefficient with its error on the screen) gives
// 60, and σ ± Δσ holding the table value for water at the room's temperature
// 40 more. A verdict gives 0; a result with every error cell empty has no
// interval to compare and gives 60.
#pragma once

#include <string>

#include "host/files/failure.h"
#include "host/report/analysis.h"
#include "program/table_outcome.h"

namespace host {

inline constexpr int kLowestScore = 0;
inline constexpr int kHighestScore = 100;
inline constexpr int kScoreForResult = 60;
inline constexpr int kScoreForAgreement = 40;

int lessonScore(const Analysis& analysis);

// "Оценка для платформы: 100 из 100 (результат — 60, табличное значение
// внутри σ ± Δσ — ещё 40)."
std::string lessonScoreLine(const Analysis& analysis);

// How the platform's answer judges the trial.
enum class TrialJudgement {
    correct,  // the table value inside σ ± Δσ
    wrong,    // outside it, or a verdict
    neutral,  // a result without an error: nothing to compare
};

struct LessonRecord {
    int score = 0;
    bool computed = false;   // a result, not a verdict
    std::string response;    // σ as the screen prints it, mN/m, with a point: "71.93"; empty with a verdict
    std::string tableValue;  // the table value, mN/m, with a point: "72.74"
    TrialJudgement judgement = TrialJudgement::wrong;
    std::string summary;  // the analysis in a line of words
};

// The record of `outcome` at the room's temperature; a temperature outside
// 0 to 100 °C is refused (analyse).
Result<LessonRecord> lessonRecord(const context::TableOutcome& outcome, double temperatureC = kRoomTemperature);

}  // namespace host

/*
 * Turns the analysis of one table outcome into a mark, a judgement and short texts for a learning
 * platform. lessonRecord analyses the outcome once and passes that analysis to the helpers, so the
 * parts of a record agree with one another. Whether the analysis holds a result decides most
 * branches; without one the mark is the lowest and the summary carries the verdict.
 */
#include "host/report/lesson_score.h"

#include <cstdio>
#include <utility>

#include "table/number_format.h"

namespace host {

namespace {

// Shared by the mark and its explanation, so the two cannot differ. The check for a result comes
// first because a verdict has none to look into.
bool agrees(const Analysis& analysis) { return analysis.result && analysis.result->agreement == Agreement::within; }

// σ as the table prints it, without the blank for the sign and with a 0
// before a leading point, as the results log writes it.
std::string printedNumber(float value) {
    std::string text = table::formatNumber(value);
    // The blank must go first: the next check looks for the point at the very front.
    if (!text.empty() && text.front() == ' ') text.erase(0, 1);
    if (!text.empty() && text.front() == '.') text.insert(0, "0");
    return text;
}

std::string hundredths(double value) {
    char text[32];
    // snprintf returns the full length even if it had to cut the text, so the value must fit in 31
    // characters.
    const int length = std::snprintf(text, sizeof text, "%.2f", value);
    return std::string(text, static_cast<std::size_t>(length));
}

TrialJudgement judgementOf(const Analysis& analysis) {
    if (!analysis.result) return TrialJudgement::wrong;
    switch (analysis.result->agreement) {
    case Agreement::within:
        return TrialJudgement::correct;
    case Agreement::outside:
        return TrialJudgement::wrong;
    case Agreement::unknown:
        return TrialJudgement::neutral;
    }
    // Reached only by a value outside the three enumerators.
    return TrialJudgement::wrong;
}

std::string summaryOf(const Analysis& analysis) {
    if (!analysis.result) return "Нет результата: " + analysis.verdictText;
    const ResultAnalysis& result = *analysis.result;
    return "σ = " + result.resultText + ", " + result.relativeErrorText + ". " + analysis.tableValueLine + " " +
           result.comparisonText;
}

}  // namespace

int lessonScore(const Analysis& analysis) {
    if (!analysis.result) return kLowestScore;
    return kScoreForResult + (agrees(analysis) ? kScoreForAgreement : 0);
}

std::string lessonScoreLine(const Analysis& analysis) {
    const int score = lessonScore(analysis);
    std::string line = "Оценка для платформы: " + std::to_string(score) + " из " + std::to_string(kHighestScore);
    if (!analysis.result) return line + " (нет результата).";
    line += " (результат — " + std::to_string(kScoreForResult);
    if (agrees(analysis)) line += ", табличное значение внутри σ ± Δσ — ещё " + std::to_string(kScoreForAgreement);
    return line + ").";
}

Result<LessonRecord> lessonRecord(const context::TableOutcome& outcome, double temperatureC) {
    auto analysis = analyse(outcome, temperatureC);
    // A refused temperature is passed on as the failure, before any field is filled.
    if (!analysis) return analysis.failure();
    LessonRecord record;
    record.score = lessonScore(*analysis);
    record.computed = analysis->result.has_value();
    // With a verdict the response stays empty, so no number is sent as an answer.
    if (record.computed) record.response = printedNumber(outcome.shownValue);
    record.tableValue = hundredths(analysis->tableValue);
    record.judgement = judgementOf(*analysis);
    record.summary = summaryOf(*analysis);
    return record;
}

}  // namespace host

/*
 * Builds the report from the kept outcomes and the lesson record from the newest one, which also
 * decides the report's score line.
 */
#include "host/web/page_session.h"

#include <utility>

namespace host::web {

Result<std::string> PageSession::report(std::string pupil, double temperature, const std::tm& made) const {
    const ReportHeading heading{std::move(pupil), made, temperature};
    // The emptiness test protects back() below, as clear leaves scored_ alone.
    if (!scored_ || entries_.empty()) return reportPage(heading, entries_);
    const auto newest = analyse(entries_.back().outcome, temperature);
    if (!newest) return newest.failure();
    return reportPage(heading, entries_, lessonScoreLine(*newest));
}

Result<LessonRecord> PageSession::lessonRecord(double temperature, bool marked) {
    if (entries_.empty()) return failureOf("no result yet");
    auto record = host::lessonRecord(entries_.back().outcome, temperature);
    // A failed record leaves the flag as it was.
    if (record && marked) scored_ = true;
    return record;
}

}  // namespace host::web

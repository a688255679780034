// What the page keeps of its session for the lab report: every outcome of
// the table since the page was loaded, through every start again, as the
// window keeps them for its SessionReport. The report is made when the page
// asks, with the pupil and the temperature its fields hold then.
#pragma once

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "host/files/failure.h"
#include "host/report/lesson_score.h"
#include "host/report/report_page.h"
#include "program/table_outcome.h"

namespace host::web {

class PageSession {
public:
    void keep(const context::TableOutcome& outcome, const std::tm& when) { entries_.push_back({outcome, when}); }

    // The next pupil starts: the report holds the outcomes from now on alone.
    void clear() { entries_.clear(); }

    // The report of every outcome so far (newest first), as of `made`; a
    // temperature outside 0 to 100 °C is refused.
    Result<std::string> report(std::string pupil, double temperature, const std::tm& made) const;

    // The record of the newest outcome for a learning platform, at the room's
    // temperature; once `marked` (the platform is given the mark), the
    // report says the mark of the newest outcome. None
    // before the first outcome; a temperature outside 0 to 100 °C is refused.
    Result<LessonRecord> lessonRecord(double temperature, bool marked);

    // The page's texts stay here until the next one is made, for the page to read.
    const std::string& keepText(std::string text) { return text_ = std::move(text); }

private:
    std::vector<ReportEntry> entries_;
    std::string text_;
    bool scored_ = false;  // a platform was given a mark
};

}  // namespace host::web

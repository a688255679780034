// The lab report of a session as one self-contained HTML page in Russian:
// the pupil, the date, and for each result (newest first) the measurements,
// the formulas with the pupil's numbers, the program's own line, the
// analysis and two pictures. Nothing in it loads anything: its style and
// pictures are inline, it has no script, and its policy says so.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "host/files/failure.h"
#include "host/report/water_tension.h"
#include "program/table_outcome.h"

namespace host {

struct ReportEntry {
    context::TableOutcome outcome;
    std::tm when{};  // the local time the table showed it
};

struct ReportHeading {
    std::string pupil;  // the pupil's name and class; empty: not given
    std::tm made{};     // the local time the report stands for
    double temperature = kRoomTemperature;
    // The pupil was asked for a name (the window's prompt) and gave none:
    // the page says so rather than leave the line out.
    bool pupilAsked = false;
};

// The page for `entries` in the order they came (the page shows the newest
// first). A temperature outside 0 to 100 °C is refused (analyse).
Result<std::string> reportPage(const ReportHeading& heading, const std::vector<ReportEntry>& entries);

}  // namespace host

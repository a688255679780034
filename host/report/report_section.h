// One result of the report: its measurements, formulas, the program's line,
// the analysis and the pictures, as an HTML section.
#pragma once

#include <string>

#include "host/report/analysis.h"
#include "host/report/report_page.h"

namespace host {

// The section of result `number` (from 1, in the session's order).
std::string resultSection(const ReportEntry& entry, const Analysis& analysis, int number);

}  // namespace host

// The results log's lines: one CSV record (RFC 4180, UTF-8, numbers with a
// point) for each result or verdict the table showed.
#pragma once

#include <ctime>
#include <string>

#include "host/results/results_shape.h"
#include "program/table_outcome.h"

namespace host {

// The header line, CRLF at the end.
std::string resultsHeader();

// The record of one outcome at local time `when`, CRLF at the end.
std::string resultsRecord(const context::TableOutcome& outcome, const std::tm& when);

// The same in `shape`: the excel format begins the header with a
// byte-order mark and has Russian headings (russianHeading); a pupil column
// adds the field "pupil" ("ученик") to the header and
// `pupil` to the record.
std::string resultsHeader(const ResultsShape& shape);
std::string resultsRecord(const context::TableOutcome& outcome, const std::tm& when, const ResultsShape& shape,
                          const std::string& pupil);

// A field as CSV writes it: quoted when it holds a comma, a quote or a line
// end, with its quotes doubled.
std::string csvField(const std::string& text);

}  // namespace host

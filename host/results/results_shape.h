// The shapes a results log takes: the default CSV (RFC 4180, commas, decimal
// points) or the one a spreadsheet in Russian settings opens by a double
// click (a byte-order mark, ";" between fields, decimal commas), with or
// without the last column "pupil". A file keeps the shape it was begun in.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace host {

enum class ResultsFormat { standard, excel };

struct ResultsShape {
    ResultsFormat format = ResultsFormat::standard;
    bool pupilColumn = false;
};

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
inline constexpr std::string_view kPupilColumn = "pupil";
// The pupil column's heading in a file with Russian headings.
inline constexpr std::string_view kRussianPupilColumn = "ученик";
// The first characters of a text that a spreadsheet may take for a formula.
inline constexpr std::string_view kFormulaLeads = "=+-@\t\r";

// The fields as one line of that format, CRLF at the end. In both formats a
// text that a spreadsheet would take for a formula (one of kFormulaLeads
// first) gets a ' before it; a field that is a number stays one. In the excel
// format a number has its point turned into a comma.
std::string lineOf(const std::vector<std::string>& fields, ResultsFormat format);

// The same, the fields from `textFrom` on always text: a name that reads as
// a number ("1.5") keeps its point in the excel format too.
std::string lineOf(const std::vector<std::string>& fields, ResultsFormat format, std::size_t textFrom);

// The shape of a file whose first line is `firstLine` (with its line end or
// without): its format by the byte-order mark, its pupil column by its last
// field. An empty first line (a new file) takes `wanted`.
ResultsShape shapeOfFile(std::string_view firstLine, ResultsShape wanted);

// The text of a whole log made anew with the pupil column after every other:
// the header gains the column's heading ("pupil", "ученик" where the headings
// are Russian), every record an empty field. The rest stays byte for byte,
// quoted fields and line ends and all; empty lines stay empty.
std::string withPupilColumn(std::string_view text, ResultsFormat format);

// A column's heading in Russian, for the excel format, which a spreadsheet
// in Russian settings opens ("m (g)" is "m (г)", "pupil" is "ученик"); a
// heading it does not know stays as it is.
std::string russianHeading(std::string_view heading);

// The records of a CSV text of the default format (RFC 4180), field by field.
std::vector<std::vector<std::string>> csvRecords(std::string_view text);

// The same lines in the excel format, the byte-order mark first; a header
// line of the log's columns ("date and time" first) in Russian.
std::string excelOfCsv(std::string_view csv);

}  // namespace host

/*
 * Turns fields into log lines, reads a log's shape back from its first line, and rewrites whole
 * logs. On the way out each field is guarded or has its point changed, then quoted, then joined by
 * lineOf. shapeOfFile goes the other way, so the mark and headings it looks for must match those
 * written. withPupilColumn copies the text and inserts into it without splitting fields, while
 * excelOfCsv takes records apart with csvRecords and builds every line again. No function keeps
 * state between calls.
 */
#include "host/results/results_shape.h"

#include <cstddef>
#include <utility>

namespace host {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// "10", "0.1", "-2.5", "1.5E+07": a number as the program writes it.
bool isNumber(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') ++i;
    bool digits = false, point = false;
    // At most one point is taken: "1.2.3" stops at its second point, which is no exponent letter,
    // and so is text.
    for (; i < text.size(); ++i) {
        if (isDigit(text[i])) digits = true;
        else if (text[i] == '.' && !point) point = true;
        else break;
    }
    // "-" and "." hold no digit and count as text.
    if (!digits) return false;
    if (i == text.size()) return true;
    if (text[i] != 'E' && text[i] != 'e') return false;
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    // "1E" and "1E+" lack the exponent's digits.
    if (i == text.size()) return false;
    for (; i < text.size(); ++i)
        if (!isDigit(text[i])) return false;
    return true;
}

// What a spreadsheet may take for the start of a formula: =, +, -, @, and a
// tab or a carriage return, which some strip before they look.
bool looksLikeAFormula(std::string_view text) {
    return !text.empty() && kFormulaLeads.find(text.front()) != std::string_view::npos;
}

// A text that looks like a formula gets a ' before it, in both formats; a
// number (all the program writes itself) stays a number.
std::string guardedField(const std::string& field) {
    // The number test has to come first because "-" is also a formula lead: "-2.5" passes
    // unchanged. A leading "+" is not part of a number here, so "+5" becomes "'+5".
    if (isNumber(field) || !looksLikeAFormula(field)) return field;
    return "'" + field;
}

std::string excelField(const std::string& field) {
    // Only a whole number has its point changed: "1.5E+07" becomes "1,5E+07", while "a.b" keeps
    // its point.
    if (!isNumber(field)) return guardedField(field);
    std::string text = field;
    for (auto& c : text)
        if (c == '.') c = ',';
    return text;
}

// A field that is text whatever it looks like (a pupil's name). It is
// guarded as any text is, but in the excel format a number with a point is
// not a number, and is guarded too ("-2.5" is "'-2.5" there).
std::string textField(const std::string& field, bool excel) {
    // Catches what guardedField would let through as a number. "-25" has no point and stays bare
    // in both formats; "1.5" has no formula lead and is returned as it is.
    if (excel && looksLikeAFormula(field) && field.find('.') != std::string::npos) return "'" + field;
    return guardedField(field);
}

// Wraps the text in quotes only when it holds a character of `special`, doubling the quotes
// inside: a"b becomes "a""b".
std::string quoted(const std::string& text, std::string_view special) {
    if (text.find_first_of(special) == std::string::npos) return text;
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + '"';
}

std::string_view withoutLineEnd(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    return line;
}

}  // namespace

std::string lineOf(const std::vector<std::string>& fields, ResultsFormat format) {
    // With `textFrom` at the field count, no field is forced to be text.
    return lineOf(fields, format, fields.size());
}

std::string lineOf(const std::vector<std::string>& fields, ResultsFormat format, std::size_t textFrom) {
    const bool excel = format == ResultsFormat::excel;
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) line += excel ? ';' : ',';
        const std::string field = i >= textFrom ? textField(fields[i], excel)
                                  : excel       ? excelField(fields[i])
                                                : guardedField(fields[i]);
        // Quoting comes after guarding, so the ' lands inside the quotes and is part of the field.
        // A decimal comma needs no quotes in the excel format, where ";" separates.
        line += quoted(field, excel ? ";\"\r\n" : ",\"\r\n");
    }
    return line + "\r\n";
}

ResultsShape shapeOfFile(std::string_view firstLine, ResultsShape wanted) {
    // There is nothing to keep to yet, so both the format and the pupil column come from the
    // caller.
    if (firstLine.empty()) return wanted;
    ResultsShape shape;
    if (firstLine.substr(0, kByteOrderMark.size()) == kByteOrderMark) shape.format = ResultsFormat::excel;
    const std::string_view header = withoutLineEnd(firstLine);
    const char separator = shape.format == ResultsFormat::excel ? ';' : ',';
    // The line end has to be off before this, or the last heading would never match. A header with
    // no separator counts as having no pupil column.
    const auto last = header.rfind(separator);
    const std::string_view lastHeading = last == std::string_view::npos ? std::string_view() : header.substr(last + 1);
    shape.pupilColumn = lastHeading == kPupilColumn || lastHeading == kRussianPupilColumn;
    return shape;
}

namespace {

// "date and time" first: the headings a log had before they were Russian.
bool hasEnglishHeadings(std::string_view header) {
    if (header.substr(0, kByteOrderMark.size()) == kByteOrderMark) header.remove_prefix(kByteOrderMark.size());
    return header.substr(0, 13) == "date and time";
}

}  // namespace

std::string withPupilColumn(std::string_view text, ResultsFormat format) {
    const std::string separator(1, format == ResultsFormat::excel ? ';' : ',');
    std::string out;
    bool inQuotes = false, header = true, lineEmpty = true;
    // The new field goes at the end of the line, before its line end.
    const auto endOfRecord = [&] {
        // Blank lines gain no separator, and blank lines at the top do not use up the header's
        // turn.
        if (lineEmpty) return;
        out += separator;
        // `out` already holds the header line by now, so its start shows which language the new
        // heading takes.
        if (header) out += hasEnglishHeadings(out) ? kPupilColumn : kRussianPupilColumn;
        header = false;
        lineEmpty = true;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A doubled quote flips this twice and changes nothing, so a line end within quotes is
        // copied as data.
        if (c == '"') inQuotes = !inQuotes;
        if (inQuotes || (c != '\r' && c != '\n')) {
            lineEmpty = false;
            out += c;
            continue;
        }
        endOfRecord();
        out += c;
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') out += text[++i];
    }
    // Completes a last record that has no line end; after a line end this does nothing.
    endOfRecord();
    return out;
}

namespace {

struct Words {
    std::string_view english, russian;
};
// The first entry must stay first: excelOfCsv compares with it to recognise a header.
constexpr Words kWholeHeadings[] = {
    {"date and time", "дата и время"},
    {"verdict", "вывод"},
    {"range answers", "ответы о границах"},
    {kPupilColumn, kRussianPupilColumn},
};
constexpr Words kHeadingEnds[] = {
    {" as typed", " как введено"},
    {" (g)", " (г)"},
    {" (cm)", " (см)"},
    {" (mN/m)", " (мН/м)"},
};

}  // namespace

std::string russianHeading(std::string_view heading) {
    for (const auto& [english, russian] : kWholeHeadings)
        if (heading == english) return std::string(russian);
    // The end is swapped and the rest kept: "m (g)" loses its last four characters and gains the
    // Russian unit. The first match wins.
    for (const auto& [english, russian] : kHeadingEnds)
        if (heading.ends_with(english))
            return std::string(heading.substr(0, heading.size() - english.size())) + std::string(russian);
    return std::string(heading);
}

std::vector<std::vector<std::string>> csvRecords(std::string_view text) {
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> fields;
    std::string field;
    bool inQuotes = false, any = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        any = true;
        if (inQuotes) {
            // Looking one character ahead tells a doubled quote, which stands for one quote in the
            // field, from the closing one.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') field += text[++i];
            else if (c == '"') inQuotes = false;
            else field += c;
        } else if (c == '"') inQuotes = true;
        else if (c == ',') fields.push_back(std::exchange(field, {}));
        else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        else if (c == '\n' || c == '\r') {
            // The last field has no comma after it, so the line end stores it. A blank line gives
            // a record of one empty field.
            fields.push_back(std::exchange(field, {}));
            records.push_back(std::exchange(fields, {}));
            any = false;
        } else field += c;
    }
    // Text after the last line end is still a record; without this test, a text ending in a line
    // end would gain an empty one.
    if (any) {
        fields.push_back(std::move(field));
        records.push_back(std::move(fields));
    }
    return records;
}

std::string excelOfCsv(std::string_view csv) {
    std::string out(kByteOrderMark);
    auto records = csvRecords(csv);
    // Without the log's own first heading, the first record is taken as data and not translated.
    if (!records.empty() && !records.front().empty() && records.front().front() == kWholeHeadings[0].english)
        for (auto& heading : records.front()) heading = russianHeading(heading);
    for (const auto& record : records) out += lineOf(record, ResultsFormat::excel);
    return out;
}

}  // namespace host

/*
 * Turns one table outcome into a log line, and builds the header that goes with it. headerFields
 * and recordFields each make a list of fields, the optional pupil column is added at the end of
 * both, and lineOf joins them in the chosen format. The two lists match only by position, so a
 * column added, dropped or moved in one must be changed the same way in the other.
 */
#include "host/results/results_csv.h"

#include <array>
#include <string_view>
#include <vector>

#include "display/cp866.h"
#include "table/number_format.h"

namespace host {

namespace {

// The cells in their index order: the values, then their absolute errors.
constexpr std::array<std::string_view, table::kCellCount> kSymbols = {
    "m", "ΔX", "L", "ΔX'", "Δm", "Δ(ΔX)", "ΔL", "Δ(ΔX')",
};
// Parallel to kSymbols: the same index gives a cell's symbol and its unit, as in "ΔX (cm)".
constexpr std::array<std::string_view, table::kCellCount> kUnits = {"g", "cm", "cm", "cm", "g", "cm", "cm", "cm"};

constexpr std::string_view kCannotBeComputed = "cannot be computed";

std::string utf8Of(const std::string& cp866) {
    std::string out;
    // The cast keeps codes from 0x80 up positive where char is signed: 0x80 would otherwise arrive
    // as -128.
    for (const char c : cp866) out += display::cellCodeToUtf8(static_cast<unsigned char>(c));
    return out;
}

// A number as the program writes it, without the blank for the sign, and
// with a 0 before a leading point so that every spreadsheet reads it.
std::string numberText(float value) {
    std::string text = table::formatNumber(value);
    // The blank goes first, or the point behind it would not be at the front: " .5" becomes ".5",
    // then "0.5".
    if (!text.empty() && text.front() == ' ') text.erase(0, 1);
    if (!text.empty() && text.front() == '.') text.insert(0, "0");
    return text;
}

std::string timeText(const std::tm& when) {
    char text[32];
    // strftime returns the length without the closing null, or 0 when the text does not fit, which
    // gives an empty field.
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &when);
    return std::string(text, length);
}

// "m: Y; ΔX': N": the value each question named, and the answer.
std::string answersText(const std::vector<context::RangeAnswer>& answers) {
    std::string text;
    for (const auto& answer : answers) {
        if (!text.empty()) text += "; ";
        // cellIndex counts from 1, so 4 picks kSymbols[3], "ΔX'".
        text += kSymbols[static_cast<std::size_t>(answer.cellIndex - 1)];
        text += answer.change ? ": Y" : ": N";
    }
    return text;
}

std::vector<std::string> headerFields() {
    std::vector<std::string> fields{"date and time"};
    for (const auto symbol : kSymbols) fields.push_back(std::string(symbol) + " as typed");
    for (std::size_t i = 0; i < kSymbols.size(); ++i)
        fields.push_back(std::string(kSymbols[i]) + " (" + std::string(kUnits[i]) + ")");
    fields.insert(fields.end(), {"σ (mN/m)", "Δσ (mN/m)", "verdict", "range answers"});
    return fields;
}

std::vector<std::string> recordFields(const context::TableOutcome& outcome, const std::tm& when) {
    std::vector<std::string> fields{timeText(when)};
    for (const auto& text : outcome.cellTexts) fields.push_back(utf8Of(text));
    // The values are read from index 1, unlike kSymbols, which starts at 0.
    for (int i = 1; i <= table::kCellCount; ++i) fields.push_back(numberText(outcome.values[i]));
    // Without a computed result the two fields stay empty but are still added, so that the verdict
    // keeps its column.
    fields.push_back(outcome.computed ? numberText(outcome.shownValue) : "");
    fields.push_back(outcome.computed ? numberText(outcome.shownError) : "");
    fields.push_back(outcome.beyondReckoning ? std::string(kCannotBeComputed) : utf8Of(outcome.verdict));
    fields.push_back(answersText(outcome.answers));
    return fields;
}

}  // namespace

// Text with none of these characters comes back unchanged; otherwise a"b becomes "a""b".
std::string csvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::string resultsHeader() { return lineOf(headerFields(), ResultsFormat::standard); }

std::string resultsRecord(const context::TableOutcome& outcome, const std::tm& when) {
    return lineOf(recordFields(outcome, when), ResultsFormat::standard);
}

std::string resultsHeader(const ResultsShape& shape) {
    auto fields = headerFields();
    if (shape.pupilColumn) fields.emplace_back(kPupilColumn);
    // Translated after the pupil column is added, so that its heading is translated too.
    if (shape.format == ResultsFormat::excel)
        for (auto& field : fields) field = russianHeading(field);
    const std::string line = lineOf(fields, shape.format);
    return shape.format == ResultsFormat::excel ? std::string(kByteOrderMark) + line : line;
}

std::string resultsRecord(const context::TableOutcome& outcome, const std::tm& when, const ResultsShape& shape,
                          const std::string& pupil) {
    auto fields = recordFields(outcome, when);
    // Taken before the push, this is the index the pupil's name gets; without that column it is
    // one past the last field and matches none.
    const std::size_t pupilField = fields.size();
    if (shape.pupilColumn) fields.push_back(pupil);
    // The pupil's name is text, whatever it looks like.
    return lineOf(fields, shape.format, pupilField);
}

}  // namespace host

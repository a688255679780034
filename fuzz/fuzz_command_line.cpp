// libFuzzer target: what comes from outside the program before it runs, and
// what it writes to the results log. The first byte, modulo 6, chooses what
// the rest is:
//   0, 4  a key script (4: as read from a key file)
//   1     a command line, its arguments separated by NUL bytes
//   2     a speed and four times for the window's pacer (raw bytes)
//   3     the text of a user-dirs.dirs file
//   5     a table's outcome for the results log and the report: its texts
//         separated by NUL bytes (eight cells, then the verdict), then raw
//         numbers, flags (the log's form, its pupil column) and the room's
//         temperature, then the pupil's name
// A key script that is accepted must be well-formed UTF-8 and read back the
// same from its --keys notation; every message, and every line a command
// line makes the program print on stderr, must be printable text; an accepted
// command line's speed is in range; the pacer never overflows
// (UndefinedBehaviorSanitizer checks its float conversions) nor waits a
// negative time; a pictures folder read from user-dirs.dirs is absolute and
// one line; an accepted pupil's name is UTF-8 without control characters
// and an accepted temperature is from 0 to 100; a results record, in either
// form, reads back as the header's number of fields, a field with a quote, a
// separator or a line end is quoted, and no field that a spreadsheet would
// take for a formula is left unguarded; the report of an outcome is made
// exactly when its temperature is from 0 to 100, is UTF-8 and holds no script.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <regex>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "display/cp866.h"
#include "fuzz/key_bytes.h"
#include "host/command/options.h"
#include "host/files/user_folders.h"
#include "host/keys/key_script.h"
#include "host/keys/printable_text.h"
#include "host/realtime/real_time_pacer.h"
#include "host/report/report_page.h"
#include "host/results/results_csv.h"

namespace {

constexpr std::size_t kMostArguments = 16;

[[noreturn]] void fail(const char* what, std::string_view detail) {
    std::fprintf(stderr, "st_fuzz_command_line: %s: %s\n", what, host::printable(detail, 200).c_str());
    std::abort();
}

// Well-formed UTF-8 as the Unicode standard tables it: for each lead byte,
// the range of the byte after it, and how many continuation bytes follow.
struct Utf8Row {
    unsigned char leadLow, leadHigh, secondLow, secondHigh;
    int continuations;
};
constexpr Utf8Row kUtf8Rows[] = {
    {0xC2, 0xDF, 0x80, 0xBF, 1}, {0xE0, 0xE0, 0xA0, 0xBF, 2}, {0xE1, 0xEC, 0x80, 0xBF, 2}, {0xED, 0xED, 0x80, 0x9F, 2},
    {0xEE, 0xEF, 0x80, 0xBF, 2}, {0xF0, 0xF0, 0x90, 0xBF, 3}, {0xF1, 0xF3, 0x80, 0xBF, 3}, {0xF4, 0xF4, 0x80, 0x8F, 3},
};

bool wellFormedUtf8(std::string_view text) {
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = at(i);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        const Utf8Row* row = nullptr;
        for (const auto& r : kUtf8Rows)
            if (lead >= r.leadLow && lead <= r.leadHigh) row = &r;
        if (!row || i + static_cast<std::size_t>(row->continuations) >= text.size()) return false;
        if (at(i + 1) < row->secondLow || at(i + 1) > row->secondHigh) return false;
        for (int k = 2; k <= row->continuations; ++k)
            if ((at(i + static_cast<std::size_t>(k)) & 0xC0) != 0x80) return false;
        i += 1 + static_cast<std::size_t>(row->continuations);
    }
    return true;
}

void checkPrintable(std::string_view message) {
    if (!wellFormedUtf8(message)) fail("a message is not UTF-8", message);
    for (const char c : message)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) fail("a message holds a control character", message);
}

void fuzzKeyScript(std::string_view script, bool fromFile) {
    const auto parsed = host::keysOfScript(script, fromFile);
    checkPrintable(host::printable(script));
    if (!parsed) {
        checkPrintable(parsed.failure().message);
        if (parsed.failure().message.empty()) fail("a refused script says nothing", script);
        return;
    }
    if (!wellFormedUtf8(script)) fail("a script that is not UTF-8 was accepted", script);
    const auto texts = parsed->texts();
    const auto again = host::keysOfScript(fuzz::keyScriptOf(texts));
    if (!again || *again != *parsed) fail("the keys do not read back", script);
}

void fuzzPacer(double speed, std::span<const std::int64_t, 4> times) {
    host::RealTimePacer pacer(speed);
    pacer.restart(times[0], times[1]);
    if (pacer.waitNs(times[2], times[3]) < 0) fail("a negative wait", std::to_string(speed));
    if (pacer.waitNs(times[3], times[2]) < 0) fail("a negative wait", std::to_string(speed));
}

constexpr std::int64_t kExtremeTimes[] = {0, 1, -1, INT64_MAX, INT64_MIN, 1'000'000'000};

void fuzzCommandLine(std::string_view text) {
    std::vector<std::string> arguments = {"surface-tension"};
    std::size_t start = 0;
    while (start <= text.size() && arguments.size() <= kMostArguments) {
        const std::size_t end = std::min(text.find('\0', start), text.size());
        arguments.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    std::vector<char*> argv;
    for (auto& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::ostringstream err;
    auto* const before = std::cerr.rdbuf(err.rdbuf());
    const auto parsed = host::parseCommandLine(static_cast<int>(arguments.size()), argv.data());
    std::cerr.rdbuf(before);
    const std::string printed = err.str();
    for (std::size_t lineStart = 0; lineStart < printed.size();) {
        const std::size_t lineEnd = std::min(printed.find('\n', lineStart), printed.size());
        checkPrintable(std::string_view(printed).substr(lineStart, lineEnd - lineStart));
        lineStart = lineEnd + 1;
    }
    if (!parsed.options) return;
    const auto& pupil = parsed.options->pupil;
    checkPrintable(pupil);
    const double temperature = parsed.options->temperature;
    if (!(temperature >= 0 && temperature <= 100)) fail("a temperature out of range was accepted", pupil);
    const double speed = parsed.options->speed;
    if (speed != 0 && !(speed >= host::kSlowestSpeed && speed <= host::kFastestSpeed))
        fail("a speed out of range was accepted", std::to_string(speed));
    for (const auto a : kExtremeTimes)
        for (const auto b : kExtremeTimes) fuzzPacer(speed, std::array<std::int64_t, 4>{a, b, b, a});
}

void fuzzUserDirs(std::string_view text) {
    const std::string home = "/home/pupil";
    const std::string found = host::picturesDirFromUserDirs(text, home);
    if (found.empty()) return;
    if (found.front() != '/') fail("a relative pictures folder was taken", text);
    if (found.find_first_of(std::string_view("\0\n", 2)) != std::string::npos)
        fail("the pictures folder holds a NUL or a line end", found);
    if (found.find('"') != std::string::npos) fail("the pictures folder runs past its closing quote", found);
}

// The fields of one CSV record (RFC 4180, with `separator` between the
// fields) ending in CRLF; nothing when it is not one well-formed record.
std::optional<std::vector<std::string>> csvFields(std::string_view record, char separator = ',') {
    if (!record.ends_with("\r\n")) return std::nullopt;
    record.remove_suffix(2);
    std::vector<std::string> fields(1);
    std::size_t i = 0;
    bool fieldStart = true;
    while (i < record.size()) {
        const char c = record[i];
        if (fieldStart && c == '"') {
            ++i;
            while (true) {
                if (i >= record.size()) return std::nullopt;
                if (record[i] == '"') {
                    if (i + 1 < record.size() && record[i + 1] == '"') {
                        fields.back() += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                fields.back() += record[i++];
            }
            if (i < record.size() && record[i] != separator) return std::nullopt;
            fieldStart = false;
            continue;
        }
        if (c == separator) {
            fields.emplace_back();
            fieldStart = true;
        } else {
            if (c == '"' || c == '\r' || c == '\n') return std::nullopt;
            fields.back() += c;
            fieldStart = false;
        }
        ++i;
    }
    return fields;
}

void checkCsvField(const std::string& text) {
    const std::string field = host::csvField(text);
    const auto fields = csvFields(field + "\r\n");
    if (!fields || fields->size() != 1 || fields->front() != text) fail("a field does not read back", text);
    const bool special = text.find_first_of(",\"\r\n") != std::string::npos;
    if (special && field.front() != '"') fail("a field with a quote, comma or line end is not quoted", text);
}

// A number as the log writes one, with `point` for the decimal point.
bool isLogNumber(const std::string& field, char point) {
    static const std::regex withPoint(R"(-?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][-+]?[0-9]+)?)");
    static const std::regex withComma(R"(-?([0-9]+,?[0-9]*|,[0-9]+)([eE][-+]?[0-9]+)?)");
    return std::regex_match(field, point == ',' ? withComma : withPoint);
}

// What a spreadsheet starts a formula with.
constexpr std::string_view kFormulaStarts = "=+-@\t\r";

void checkRecordInShape(const context::TableOutcome& outcome, const host::ResultsShape& shape,
                        const std::string& pupil) {
    const char separator = shape.format == host::ResultsFormat::excel ? ';' : ',';
    const std::tm when{};
    std::string headerLine = host::resultsHeader(shape);
    if (shape.format == host::ResultsFormat::excel) headerLine.erase(0, 3);  // the byte-order mark
    const auto header = csvFields(headerLine, separator);
    const std::string line = host::resultsRecord(outcome, when, shape, pupil);
    const auto record = csvFields(line, separator);
    if (!header || !record || record->size() != header->size()) fail("a record does not read back", line);
    if (shape.pupilColumn && record->back() != pupil && record->back() != "'" + pupil)
        fail("the pupil's field is not the pupil's name", line);
    for (const auto& field : *record)
        if (!field.empty() && kFormulaStarts.find(field.front()) != std::string_view::npos &&
            !isLogNumber(field, separator == ';' ? ',' : '.'))
            fail("a formula reached the log unguarded", line);
}

// The report of one outcome: made exactly when the temperature is one, and
// never with a script in it, whatever the pupil is called.
void checkReport(const context::TableOutcome& outcome, const std::string& pupil, double temperature) {
    const auto page = host::reportPage({pupil, std::tm{}, temperature}, {{outcome, std::tm{}}});
    const bool room = temperature >= 0 && temperature <= 100;
    if (static_cast<bool>(page) != room) fail("the report's temperature is taken wrongly", std::to_string(temperature));
    if (!page) return;
    if (!wellFormedUtf8(*page)) fail("the report is not UTF-8", pupil);
    std::string lower = *page;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    if (lower.find("<script") != std::string::npos) fail("the report holds a script", pupil);
}

void fuzzResultsRecord(std::string_view bytes) {
    context::TableOutcome outcome;
    std::vector<std::string> texts;
    std::size_t start = 0;
    while (texts.size() <= outcome.cellTexts.size() && start <= bytes.size()) {
        const std::size_t end = std::min(bytes.find('\0', start), bytes.size());
        texts.emplace_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    for (std::size_t i = 0; i < outcome.cellTexts.size() && i < texts.size(); ++i) outcome.cellTexts[i] = texts[i];
    if (texts.size() > outcome.cellTexts.size()) outcome.verdict = texts.back();
    for (const auto& text : texts) checkCsvField(text);
    struct Raw {
        float values[table::kCellCount];
        float shown[2];
        unsigned char flags;
        unsigned char answers[4];
        unsigned char halfDegrees;  // the room's temperature in half degrees, 0 to 127.5 °C
    } raw{};
    if (start < bytes.size()) std::memcpy(&raw, bytes.data() + start, std::min(bytes.size() - start, sizeof raw));
    const std::string pupil(start + sizeof raw < bytes.size() ? bytes.substr(start + sizeof raw) : std::string_view());
    for (int i = 1; i <= table::kCellCount; ++i) outcome.values[i] = raw.values[i - 1];
    outcome.shownValue = raw.shown[0];
    outcome.shownError = raw.shown[1];
    outcome.computed = (raw.flags & 1) != 0;
    outcome.beyondReckoning = (raw.flags & 2) != 0;
    for (const unsigned char answer : raw.answers)
        if (answer != 0) outcome.answers.push_back({1 + answer % table::kCellCount, (answer & 0x80) != 0});
    const std::tm when{};
    const auto header = csvFields(host::resultsHeader());
    const std::string line = host::resultsRecord(outcome, when);
    const auto record = csvFields(line);
    if (!header || !record || record->size() != header->size()) fail("a record does not read back", line);
    if (!wellFormedUtf8(line)) fail("a record is not UTF-8", line);
    const host::ResultsShape shape{(raw.flags & 4) != 0 ? host::ResultsFormat::excel : host::ResultsFormat::standard,
                                   (raw.flags & 8) != 0};
    checkRecordInShape(outcome, shape, pupil);
    checkReport(outcome, pupil, raw.halfDegrees / 2.0);
}

void fuzzRawPacer(std::span<const std::uint8_t> bytes) {
    struct Raw {
        double speed;
        std::int64_t times[4];
    } raw{};
    std::memcpy(&raw, bytes.data(), std::min(bytes.size(), sizeof raw));
    fuzzPacer(raw.speed, raw.times);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Help and version go to stdout: not to the fuzzer's log.
    std::cout.setstate(std::ios::badbit);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 6) {
    case 0:
    case 4:
        fuzzKeyScript(rest, data[0] % 6 == 4);
        break;
    case 1:
        fuzzCommandLine(rest);
        break;
    case 2:
        fuzzRawPacer(std::span(data + 1, size - 1));
        break;
    case 3:
        fuzzUserDirs(rest);
        break;
    default:
        fuzzResultsRecord(rest);
        break;
    }
    return 0;
}

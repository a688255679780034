#include "host/results/results_log.h"

#include <filesystem>
#include <utility>

#include "host/files/atomic_file.h"
#include "host/files/class_folder.h"
#include "host/files/user_folders.h"
#include "host/files/utf8_path.h"
#include "host/results/locked_log_file.h"
#include "host/results/results_csv.h"
#include "host/results/torn_record.h"

namespace host {

namespace {

// What the file needs before a record: a line end when its last line has
// none (cut short, or written by another program).
std::string lineEndDue(std::optional<char> last) {
    if (!last || *last == '\n') return {};
    // After a lone \r only the \n is missing; after another byte the whole line end is.
    return *last == '\r' ? "\n" : "\r\n";
}

// A log larger than this is not made anew: one of a class's lessons is a
// few hundred kilobytes.
constexpr std::uint64_t kLargestRemade = 64ull * 1024 * 1024;

// Puts the file's text as `remade` makes it, and the record, in the place of
// the locked file; the reason when it could not.
std::optional<std::string> remakeWith(const std::string& path, const LockedLogFile& file,
                                      const std::function<std::string(std::string_view)>& remade,
                                      const std::string& record) {
    const auto text = file.contents(kLargestRemade);
    if (!text) return text.failure().reason;
    std::string whole = remade(*text);
    whole += lineEndDue(whole.empty() ? std::nullopt : std::optional<char>(whole.back()));
    whole += record;
    // Where no link is followed to the log, none is followed to its new file
    // either: it takes the place of the very file that is locked, or none.
    if (file.linksRefused()) {
        const auto key = file.key();
        if (!key) return std::string("cannot tell which file it is");
        const auto written = replaceOwnFile({path, *key}, [&whole](FileSink& sink) -> std::optional<std::string> {
            if (!sink.write(whole)) return sink.failure();
            return std::nullopt;
        });
        if (!written) return written.failure().reason;
        return std::nullopt;
    }
    if (auto failure = writeFile(path, whole)) return failure->reason;
    return std::nullopt;
}

// The same, knowing its quotes: a record torn inside a quoted field is
// closed (host/results/torn_record.h). A file that cannot be read through
// gets the line end its last byte asks for. A file that ends with a line end
// is taken as whole without reading it through, so that adding a record to a
// long log stays one small read: the program writes no line end inside a
// field, so its records end only there.
std::string repairDue(const LockedLogFile& file, std::string_view firstLine) {
    if (file.isStream() || file.size() == 0 || file.lastByte() == '\n') return {};
    TornRecordRepair repair(separatorOfLog(firstLine));
    if (!file.readWhole([&repair](std::string_view part) { repair.read(part); })) return lineEndDue(file.lastByte());
    return repair.repair();
}

}  // namespace

Failed appendRecord(const std::string& path, std::string_view header, std::string_view record, bool makeFolder,
                    bool& headerDue) {
    const auto lines = [&](std::string_view) { return RecordLines{std::string(header), std::string(record), {}}; };
    return appendRecord(path, lines, makeFolder, headerDue);
}

Failed appendRecord(const std::string& path, const LinesFor& linesFor, bool makeFolder, bool& headerDue) {
    const auto failed = [&path](std::string reason) {
        std::string message = "cannot add the result to " + path + ": " + reason;
        return failureOf(path, std::move(reason), std::move(message));
    };
    const auto folder = pathOfUtf8(path).parent_path();
    std::error_code ec;
    if (makeFolder && !folder.empty()) std::filesystem::create_directories(folder, ec);
    if (ec) return failed("cannot make the folder " + utf8OfPath(folder) + ": " + ec.message());
    // Closed, and with it unlocked, however the append ends.
    auto file = LockedLogFile::open(path, makeFolder);
    if (!file) return failed(file.failure().reason);
    const bool stream = file->isStream();
    const std::string firstLine = file->firstLine();
    const auto [header, record, remade] = linesFor(firstLine);
    if (remade && !stream && file->size() > 0) {
        if (auto failure = remakeWith(path, *file, remade, record)) return failed(*failure);
        return std::nullopt;
    }
    std::string lines = repairDue(*file, firstLine);
    if (stream ? headerDue : file->size() == 0) lines = header;
    lines += record;
    // A record goes in whole or not at all: the next one must not be glued to a part.
    if (auto failure = file->append(lines)) return failed(*failure);
    headerDue = false;
    if (auto failure = file->flush()) return failed(*failure);
    return std::nullopt;
}

ResultsLog::ResultsLog(std::string path, Clock clock, bool makeFolder)
    : path_(std::move(path)), clock_(std::move(clock)), makeFolder_(makeFolder) {}

namespace {

std::string formatWords(ResultsFormat format) {
    return format == ResultsFormat::excel ? "the spreadsheet's (\";\", decimal commas)"
                                          : "the standard one (\",\", decimal points)";
}

std::string russianFormatWords(ResultsFormat format) {
    return format == ResultsFormat::excel ? "для Excel (\";\", десятичные запятые)" : "CSV с точкой";
}

}  // namespace

void ResultsLog::notice(bool& told, const std::string& english, const std::string& russian) {
    if (std::exchange(told, true)) return;
    say(english);
    if (noticeListener_) noticeListener_(russian);
}

RecordLines ResultsLog::linesFor(std::string_view firstLine, const context::TableOutcome& outcome,
                                 const std::tm& when) {
    ResultsShape shape = shapeOfFile(firstLine, wanted_);
    const bool existing = !firstLine.empty();
    if (existing && formatAsked_ && shape.format != wanted_.format)
        notice(formatTold_,
               path_ + " keeps its format, " + formatWords(shape.format) +
                   ": a log's lines are all of one format (--results-format chooses that of a new log)",
               "Файл " + path_ + " в формате " + russianFormatWords(shape.format) +
                   ": результат записан в том же формате");
    // A pupil's name is never left out: a file begun without the column gains it.
    const bool gainsColumn = existing && !pupil_.empty() && !shape.pupilColumn;
    RecordLines lines;
    if (gainsColumn) {
        shape.pupilColumn = true;
        lines.remade = [format = shape.format](std::string_view text) { return withPupilColumn(text, format); };
    }
    columnGained_ = gainsColumn;
    lines.header = resultsHeader(shape);
    lines.record = resultsRecord(outcome, when, shape, pupil_);
    return lines;
}

void ResultsLog::tableOutcome(const context::TableOutcome& outcome) {
    const std::tm when = clock_();
    const auto linesForFile = [&](std::string_view firstLine) { return linesFor(firstLine, outcome, when); };
    const auto failure = appendRecord(path_, linesForFile, makeFolder_, headerDue_);
    if (!failure) {
        if (columnGained_)
            notice(columnTold_,
                   path_ + " has gained the column \"pupil\" for the pupil's name (empty in its earlier lines)",
                   "В файл " + path_ + " добавлен столбец с именем ученика");
        if (recordListener_) recordListener_();
        return;
    }
    if (!std::exchange(failureTold_, true)) tell(*failure);
    if (failureListener_) failureListener_(*failure);
}

std::tm ResultsLog::localNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    // The two functions take the same arguments in opposite order.
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    return local;
}

std::string defaultResultsPath() {
    // A class's folder, shared: each pupil's records carry the pupil's name.
    if (const std::string classFolder = classResultsFolder(); !classFolder.empty())
        return utf8OfPath(pathOfUtf8(classFolder) / "results.csv");
    const std::string base = dataFolder();
    if (base.empty()) return {};
    return utf8OfPath(pathOfUtf8(base) / "surface-tension" / "results.csv");
}

}  // namespace host

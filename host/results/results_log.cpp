#include "host/results/results_log.h"

#include <filesystem>
#include <utility>

#include "host/files/class_folder.h"
#include "host/files/user_folders.h"
#include "host/files/utf8_path.h"
#include "host/results/locked_log_file.h"
#include "host/results/results_csv.h"

namespace host {

namespace {

// What the file needs before a record: a line end when its last line has
// none (cut short, or written by another program).
std::string lineEndDue(std::optional<char> last) {
    if (!last || *last == '\n') return {};
    return *last == '\r' ? "\n" : "\r\n";
}

}  // namespace

Failed appendRecord(const std::string& path, std::string_view header, std::string_view record, bool makeFolder,
                    bool& headerDue) {
    const auto lines = [&](std::string_view) { return RecordLines{std::string(header), std::string(record)}; };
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
    auto file = LockedLogFile::open(path);
    if (!file) return failed(file.failure().reason);
    const bool stream = file->isStream();
    const auto [header, record] = linesFor(file->firstLine());
    std::string lines = lineEndDue(file->lastByte());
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

void ResultsLog::tableOutcome(const context::TableOutcome& outcome) {
    const std::tm when = clock_();
    const auto linesFor = [&](std::string_view firstLine) {
        const ResultsShape shape = shapeOfFile(firstLine, wanted_);
        return RecordLines{resultsHeader(shape), resultsRecord(outcome, when, shape, pupil_)};
    };
    const auto failure = appendRecord(path_, linesFor, makeFolder_, headerDue_);
    if (!failure) {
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

#include "host/results/results_log.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>

#include "host/files/file_descriptor.h"
#include "host/files/user_folders.h"
#include "host/results/results_csv.h"

namespace host {

namespace {

std::string systemReason() { return std::strerror(errno); }

// What the file needs before a record: a line end when its last line has
// none (cut short, or written by another program). The appending descriptor
// cannot read: the last byte is read through another, of the same file.
std::string lineEndDue(const std::string& path, const struct stat& appending) {
    if (appending.st_size == 0) return {};
    const FileDescriptor reading(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat status {};
    if (!reading.valid() || ::fstat(reading.get(), &status) != 0 || status.st_dev != appending.st_dev ||
        status.st_ino != appending.st_ino)
        return {};
    char last = '\n';
    if (::pread(reading.get(), &last, 1, appending.st_size - 1) != 1 || last == '\n') return {};
    return last == '\r' ? "\n" : "\r\n";
}

// The file's first line, with its line end, read through another
// descriptor of the same file; empty when it cannot be read.
std::string firstLineOf(const std::string& path, const struct stat& appending) {
    constexpr std::size_t kLongestHeader = 4096;
    if (appending.st_size == 0) return {};
    const FileDescriptor reading(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat status {};
    if (!reading.valid() || ::fstat(reading.get(), &status) != 0 || status.st_dev != appending.st_dev ||
        status.st_ino != appending.st_ino)
        return {};
    std::string text(kLongestHeader, '\0');
    const ssize_t got = ::pread(reading.get(), text.data(), text.size(), 0);
    if (got <= 0) return {};
    text.resize(static_cast<std::size_t>(got));
    const auto end = text.find('\n');
    return end == std::string::npos ? text : text.substr(0, end + 1);
}

// Cuts the file back to `size`; if even that fails, the failure already told stands.
void cutBack(int file, off_t size) { [[maybe_unused]] const int cut = ::ftruncate(file, size); }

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
    const auto folder = std::filesystem::path(path).parent_path();
    std::error_code ec;
    if (makeFolder && !folder.empty()) std::filesystem::create_directories(folder, ec);
    if (ec) return failed("cannot make the folder " + folder.string() + ": " + ec.message());
    // Closed, and with it unlocked, however the append ends.
    const FileDescriptor file(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644));
    if (!file.valid()) return failed(systemReason());
    struct stat status {};
    if (::flock(file.get(), LOCK_EX) != 0 || ::fstat(file.get(), &status) != 0) return failed(systemReason());
    if (S_ISDIR(status.st_mode)) return failed("Is a directory");
    const bool stream = !S_ISREG(status.st_mode);
    const auto [header, record] = linesFor(stream ? std::string() : firstLineOf(path, status));
    std::string lines = stream ? std::string() : lineEndDue(path, status);
    if (stream ? headerDue : status.st_size == 0) lines = header;
    lines += record;
    const ssize_t written = ::write(file.get(), lines.data(), lines.size());
    if (written < 0 || static_cast<std::size_t>(written) != lines.size()) {
        const std::string reason = written < 0 ? systemReason() : "the disk took only part of the line";
        // A record goes in whole or not at all: the next one must not be glued to a part.
        if (!stream && written > 0) cutBack(file.get(), status.st_size);
        return failed(reason);
    }
    headerDue = false;
    if (!stream && ::fdatasync(file.get()) != 0) return failed(systemReason());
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
    localtime_r(&now, &local);
    return local;
}

std::string defaultResultsPath() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    std::filesystem::path base;
    if (dataHome && *dataHome == '/') base = dataHome;
    else if (const auto home = homeFolder(); !home.empty()) base = std::filesystem::path(home) / ".local/share";
    else return {};
    return (base / "surface-tension" / "results.csv").string();
}

}  // namespace host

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

}  // namespace

Failed appendRecord(const std::string& path, std::string_view header, std::string_view record, bool makeFolder,
                    bool& headerDue) {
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
    std::string lines;
    if (stream ? headerDue : status.st_size == 0) lines = header;
    lines += record;
    const ssize_t written = ::write(file.get(), lines.data(), lines.size());
    if (written < 0 || static_cast<std::size_t>(written) != lines.size())
        return failed(written < 0 ? systemReason() : "the disk took only part of the line");
    headerDue = false;
    if (!stream && ::fdatasync(file.get()) != 0) return failed(systemReason());
    return std::nullopt;
}

ResultsLog::ResultsLog(std::string path, Clock clock, bool makeFolder)
    : path_(std::move(path)), clock_(std::move(clock)), makeFolder_(makeFolder) {}

void ResultsLog::tableOutcome(const context::TableOutcome& outcome) {
    const auto failure =
        appendRecord(path_, resultsHeader(), resultsRecord(outcome, clock_()), makeFolder_, headerDue_);
    if (!failure) return;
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

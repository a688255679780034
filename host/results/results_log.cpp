#include "host/results_log.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "host/results_csv.h"
#include "host/user_folders.h"

namespace host {

namespace {

// Closes the file, and with it its lock, however the append ends.
class OpenFile {
public:
    explicit OpenFile(int fd) : fd_(fd) {}
    ~OpenFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

std::string systemReason() { return std::strerror(errno); }

}  // namespace

bool appendRecord(const std::string& path, std::string_view header, std::string_view record, bool makeFolder,
                  bool& headerDue, std::string& error) {
    const auto folder = std::filesystem::path(path).parent_path();
    std::error_code ec;
    if (makeFolder && !folder.empty()) std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot make the folder " + folder.string() + ": " + ec.message();
        return false;
    }
    const OpenFile file(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644));
    if (file.fd() < 0) {
        error = systemReason();
        return false;
    }
    struct stat status {};
    if (::flock(file.fd(), LOCK_EX) != 0 || ::fstat(file.fd(), &status) != 0) {
        error = systemReason();
        return false;
    }
    if (S_ISDIR(status.st_mode)) {
        error = "Is a directory";
        return false;
    }
    const bool stream = !S_ISREG(status.st_mode);
    std::string lines;
    if (stream ? headerDue : status.st_size == 0) lines = header;
    lines += record;
    const ssize_t written = ::write(file.fd(), lines.data(), lines.size());
    if (written < 0 || static_cast<std::size_t>(written) != lines.size()) {
        error = written < 0 ? systemReason() : "the disk took only part of the line";
        return false;
    }
    headerDue = false;
    if (!stream && ::fdatasync(file.fd()) != 0) {
        error = systemReason();
        return false;
    }
    return true;
}

ResultsLog::ResultsLog(std::string path, Clock clock, bool makeFolder)
    : path_(std::move(path)), clock_(std::move(clock)), makeFolder_(makeFolder) {}

void ResultsLog::tableOutcome(const context::TableOutcome& outcome) {
    std::string error;
    if (appendRecord(path_, resultsHeader(), resultsRecord(outcome, clock_()), makeFolder_, headerDue_, error) ||
        failureTold_)
        return;
    failureTold_ = true;
    std::cerr << "surface-tension: cannot add the result to " << path_ << ": " << error << '\n';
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

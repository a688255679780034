#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "host/files/file_kind.h"
#include "host/results/locked_log_file.h"

namespace host {

namespace {

std::string systemReason() { return std::strerror(errno); }

bool blocking(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

}  // namespace

namespace {

// Whether `path` still names the file that was locked: a program that made
// the log anew (to add a column) put another file in its place meanwhile,
// and the lines must go to that one.
bool stillNamedBy(const std::string& path, const struct stat& locked) {
    struct stat now {};
    return ::stat(path.c_str(), &now) == 0 && now.st_dev == locked.st_dev && now.st_ino == locked.st_ino;
}

// Whether other users may write into the folder holding `path`.
bool inSharedFolder(const std::string& path) {
    const auto folder = std::filesystem::path(path).parent_path();
    struct stat status {};
    if (::stat(folder.empty() ? "." : folder.c_str(), &status) != 0) return true;
    return (status.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

constexpr const char* kPlantedLink =
    "it is a symbolic link in a folder that other users may write to, which the program does not follow";

}  // namespace

Result<LockedLogFile> LockedLogFile::open(const std::string& path, bool ownName) {
    for (int attempt = 1;; ++attempt) {
        auto log = openOnce(path, ownName);
        if (!log || log->stream_) return log;
        struct stat locked {};
        if (::fstat(log->file_.get(), &locked) != 0) return failureOf(systemReason());
        if (stillNamedBy(path, locked)) return log;
        if (attempt == kOpenAttempts) return failureOf(kReplacedAllTheTime);
    }
}

// A FIFO is refused before it is opened, and the open cannot wait for one
// put there meanwhile (host/files/file_kind.h); what is written to a stream
// that is taken waits for it as before.
Result<LockedLogFile> LockedLogFile::openOnce(const std::string& path, bool ownName) {
    if (const auto refused = notAFileAt(path)) return failureOf(*refused);
    LockedLogFile log;
    log.path_ = path;
    const bool refuseLinks = ownName && inSharedFolder(path);
    log.file_ = FileDescriptor(
        ::open(path.c_str(),
               O_WRONLY | O_APPEND | O_CREAT | O_NOCTTY | O_NONBLOCK | O_CLOEXEC | (refuseLinks ? O_NOFOLLOW : 0),
               0644));
    if (!log.file_.valid() && refuseLinks && errno == ELOOP) return failureOf(kPlantedLink);
    if (!log.file_.valid()) return failureOf(errno == ENXIO ? "nothing reads it" : systemReason());
    log.linksRefused_ = refuseLinks;
    struct stat status {};
    if (::fstat(log.file_.get(), &status) != 0) return failureOf(systemReason());
    if (S_ISDIR(status.st_mode)) return failureOf("Is a directory");
    const bool byDescriptorName = !S_ISREG(status.st_mode) && namesDescriptor(path);
    if (const auto refused = notAFile(status.st_mode, byDescriptorName)) return failureOf(*refused);
    // The size is the one the lock holds still.
    if (!blocking(log.file_.get()) || ::flock(log.file_.get(), LOCK_EX) != 0 || ::fstat(log.file_.get(), &status) != 0)
        return failureOf(systemReason());
    log.stream_ = !S_ISREG(status.st_mode);
    log.size_ = static_cast<std::uint64_t>(status.st_size);
    log.device_ = status.st_dev;
    log.inode_ = status.st_ino;
    return log;
}

LockedLogFile::~LockedLogFile() = default;

LockedLogFile::LockedLogFile(LockedLogFile&& other) noexcept
    : path_(std::move(other.path_)),
      file_(std::move(other.file_)),
      device_(other.device_),
      inode_(other.inode_),
      stream_(other.stream_),
      linksRefused_(other.linksRefused_),
      size_(other.size_) {}

std::optional<FileKey> LockedLogFile::key() const {
    if (stream_) return std::nullopt;
    return FileKey{device_, inode_};
}

// The appending descriptor cannot read: this reads through another, of the
// same file (the path may name another by now).
std::string LockedLogFile::readAt(std::uint64_t offset, std::size_t count) const {
    // O_NONBLOCK keeps the open from hanging if the path has become a FIFO. Closing this
    // descriptor leaves the lock alone, since the flock belongs to the other open file.
    const FileDescriptor reading(::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat status {};
    if (!reading.valid() || ::fstat(reading.get(), &status) != 0 || status.st_dev != device_ || status.st_ino != inode_)
        return {};
    std::string text(count, '\0');
    const ssize_t got = ::pread(reading.get(), text.data(), count, static_cast<off_t>(offset));
    if (got <= 0) return {};
    text.resize(static_cast<std::size_t>(got));
    return text;
}

std::optional<std::string> LockedLogFile::append(std::string_view text) {
    const ssize_t written = ::write(file_.get(), text.data(), text.size());
    if (written >= 0 && static_cast<std::size_t>(written) == text.size()) return std::nullopt;
    // The reason is taken before ftruncate, which may change errno.
    const std::string reason = written < 0 ? systemReason() : "the disk took only part of the line";
    // If even the cut fails, the failure already told stands.
    if (!stream_ && written > 0) {
        // With 500 bytes at the lock and 30 of 80 written, the file goes back to 500.
        [[maybe_unused]] const int cut = ::ftruncate(file_.get(), static_cast<off_t>(size_));
    }
    return reason;
}

std::optional<std::string> LockedLogFile::flush() {
    // fdatasync fails on a pipe or a terminal, so a stream counts as flushed.
    if (stream_ || ::fdatasync(file_.get()) == 0) return std::nullopt;
    return systemReason();
}

}  // namespace host

#include <optional>
#include <utility>

#include "host/files/device_names.h"
#include "host/files/utf8_path.h"
#include "host/files/windows_files.h"
#include "host/results/locked_log_file.h"

namespace host {

namespace {

// The lock covers every byte the file may ever have, so that it is one lock
// whatever the others append.
constexpr DWORD kWholeFile = MAXDWORD;

// Splits the offset into the two halves the calls take: 4294967301 becomes Offset 5 and OffsetHigh
// 1.
OVERLAPPED at(std::uint64_t offset) {
    OVERLAPPED where{};
    where.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
    where.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return where;
}

// Asked before the open because CreateFileW, without backup semantics, refuses a folder as access
// denied.
bool isFolder(const std::filesystem::path& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The volume and index of an open file, to tell whether a name still leads to it.
std::optional<std::pair<DWORD, std::uint64_t>> identityOf(HANDLE file) {
    BY_HANDLE_FILE_INFORMATION information{};
    if (!::GetFileInformationByHandle(file, &information)) return std::nullopt;
    return std::pair{information.dwVolumeSerialNumber,
                     (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow};
}

// Whether `path` still names the file that was locked: a program that made
// the log anew (to add a column) put another file in its place meanwhile,
// and the lines must go to that one.
bool stillNamedBy(const std::filesystem::path& path, HANDLE locked) {
    const WindowsHandle now(::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!now.valid()) return false;
    const auto ours = identityOf(locked);
    return ours && ours == identityOf(now.get());
}

}  // namespace

// Links need a privilege to be made on Windows: the default log's folder
// (the account's local application data) holds none that another user made.
Result<LockedLogFile> LockedLogFile::open(const std::string& path, bool ownName) {
    for (int attempt = 1;; ++attempt) {
        auto log = openOnce(path, ownName);
        if (!log || log->stream_ || stillNamedBy(pathOfUtf8(path), log->file_)) return log;
        if (attempt == kOpenAttempts) return failureOf(kReplacedAllTheTime);
    }
}

Result<LockedLogFile> LockedLogFile::openOnce(const std::string& path, bool) {
    LockedLogFile log;
    if (path == "-") {
        // Standard output, shared with the rest of the program's output: not closed here.
        if (!::DuplicateHandle(::GetCurrentProcess(), ::GetStdHandle(STD_OUTPUT_HANDLE), ::GetCurrentProcess(),
                               &log.file_, 0, FALSE, DUPLICATE_SAME_ACCESS))
            return failureOf(windowsReason(::GetLastError()));
        log.stream_ = true;
        return log;
    }
    // A name Windows keeps for a device (COM1.csv) is no log; NUL is the null device.
    if (const std::string device = windowsDeviceName(path); !device.empty() && device != "NUL")
        return failureOf(deviceNameReason(device));
    const auto name = pathOfUtf8(path);
    if (isFolder(name)) return failureOf("Is a directory");
    log.file_ = ::CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (log.file_ == INVALID_HANDLE_VALUE) return failureOf(windowsReason(::GetLastError()));
    log.stream_ = ::GetFileType(log.file_) != FILE_TYPE_DISK;
    if (log.stream_) return log;
    OVERLAPPED whole = at(0);
    if (!::LockFileEx(log.file_, LOCKFILE_EXCLUSIVE_LOCK, 0, kWholeFile, kWholeFile, &whole))
        return failureOf(windowsReason(::GetLastError()));
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(log.file_, &size)) return failureOf(windowsReason(::GetLastError()));
    log.size_ = static_cast<std::uint64_t>(size.QuadPart);
    return log;
}

LockedLogFile::~LockedLogFile() {
    if (file_ == INVALID_HANDLE_VALUE) return;
    if (!stream_) {
        OVERLAPPED whole = at(0);
        ::UnlockFileEx(file_, 0, kWholeFile, kWholeFile, &whole);
    }
    ::CloseHandle(file_);
}

// The source is left with no handle, so its destructor neither unlocks nor closes the file.
LockedLogFile::LockedLogFile(LockedLogFile&& other) noexcept
    : file_(std::exchange(other.file_, INVALID_HANDLE_VALUE)), stream_(other.stream_), size_(other.size_) {}

std::optional<FileKey> LockedLogFile::key() const {
    if (stream_) return std::nullopt;
    const auto identity = identityOf(file_);
    if (!identity) return std::nullopt;
    return FileKey{identity->first, identity->second};
}

std::string LockedLogFile::readAt(std::uint64_t offset, std::size_t count) const {
    std::string text(count, '\0');
    OVERLAPPED where = at(offset);
    DWORD got = 0;
    if (!::ReadFile(file_, text.data(), static_cast<DWORD>(count), &got, &where)) return {};
    text.resize(got);
    return text;
}

std::optional<std::string> LockedLogFile::append(std::string_view text) {
    DWORD written = 0;
    // size_ does not advance after a write, so one opened log serves one append.
    OVERLAPPED end = at(size_);
    const bool wrote =
        ::WriteFile(file_, text.data(), static_cast<DWORD>(text.size()), &written, stream_ ? nullptr : &end);
    if (wrote && written == text.size()) return std::nullopt;
    // The error is read before the cut, whose calls may replace it.
    const std::string reason = !wrote ? windowsReason(::GetLastError()) : "the disk took only part of the line";
    if (!stream_ && written > 0) {
        // If even the cut fails, the failure already told stands.
        LARGE_INTEGER size{};
        size.QuadPart = static_cast<LONGLONG>(size_);
        // SetEndOfFile cuts at the file pointer, so the pointer has to move there first.
        if (::SetFilePointerEx(file_, size, nullptr, FILE_BEGIN)) ::SetEndOfFile(file_);
    }
    return reason;
}

std::optional<std::string> LockedLogFile::flush() {
    if (stream_ || ::FlushFileBuffers(file_)) return std::nullopt;
    return windowsReason(::GetLastError());
}

}  // namespace host

// The results log's file, open for adding lines at its end and locked against
// the other programs adding to it, from when it is opened until it goes:
// flock on Linux, LockFileEx on Windows. (host/results/results_log.h says
// what is added.)
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "host/files/failure.h"
#include "host/files/file_identity.h"

#ifdef _WIN32
#include <windows.h>
#else
#include "host/files/file_descriptor.h"
#endif

namespace host {

class LockedLogFile {
public:
    // The file at `path`, made when it is not there, once no other program
    // holds it locked; the failure's reason is the system's. A folder is
    // refused ("Is a directory"). Once locked, the file is the one `path`
    // names, even when another program put a new file in its place while
    // this one waited (replaceWith does): the lines never go to a file that
    // has lost its name.
    //
    // With `ownName` the program chose the path itself (the default log): a
    // symbolic link there is not followed when the folder holding it is one
    // that other users may write to, where anyone could have planted it.
    static Result<LockedLogFile> open(const std::string& path, bool ownName = false);
    ~LockedLogFile();
    LockedLogFile(LockedLogFile&& other) noexcept;
    LockedLogFile& operator=(LockedLogFile&&) = delete;
    LockedLogFile(const LockedLogFile&) = delete;
    LockedLogFile& operator=(const LockedLogFile&) = delete;

    // A device, a FIFO or a terminal, which has no size and no lines to read.
    bool isStream() const { return stream_; }
    // The size when it was locked.
    std::uint64_t size() const { return size_; }
    // The first line with its line end (at most 4 KiB); empty when it cannot be read.
    std::string firstLine() const;
    // The last byte; nothing for an empty file or when it cannot be read.
    std::optional<char> lastByte() const;
    // Gives `reader` the file's bytes from the first to the size it had when
    // it was locked, a part at a time; false when they cannot all be read.
    bool readWhole(const std::function<void(std::string_view)>& reader) const;
    // Writes `text` at the end in one write; a part the disk took is cut off
    // again. The reason when it failed.
    std::optional<std::string> append(std::string_view text);
    // The added lines on the disk; the reason when not.
    std::optional<std::string> flush();
    // The whole file as it was locked; a failure when it cannot be read or
    // is larger than `largest`.
    Result<std::string> contents(std::uint64_t largest) const;
    // Which file is locked; nothing for a stream or when the system cannot tell.
    std::optional<FileKey> key() const;
    // Whether it was opened without following a link (see open): a file put
    // in its place must not follow one either.
    bool linksRefused() const { return linksRefused_; }

private:
    LockedLogFile() = default;
    // How often a log replaced while it was waited for is opened anew before giving up.
    static constexpr int kOpenAttempts = 100;
    static constexpr const char* kReplacedAllTheTime = "another program keeps putting a new file in its place";
    static Result<LockedLogFile> openOnce(const std::string& path, bool ownName);
    // `count` bytes from `offset`, fewer at the end; empty when they cannot be read.
    std::string readAt(std::uint64_t offset, std::size_t count) const;

#ifdef _WIN32
    HANDLE file_ = INVALID_HANDLE_VALUE;
#else
    std::string path_;  // the last byte and the first line are read through another descriptor
    FileDescriptor file_;
    std::uint64_t device_ = 0, inode_ = 0;
#endif
    bool stream_ = false;
    bool linksRefused_ = false;
    std::uint64_t size_ = 0;
};

}  // namespace host

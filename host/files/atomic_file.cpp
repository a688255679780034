// What writing a file whole is on every system: the sink's writes, and the
// contents given whole. How the file takes its name is the system's
// (atomic_file_posix.cpp, atomic_file_windows.cpp).
#include "host/files/atomic_file.h"

#ifdef _WIN32
#include <io.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "host/files/windows_files.h"
#else
#include <poll.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "host/files/write_stop.h"

namespace host {

namespace {

// How often a write waiting for room looks whether the stop has come.
constexpr int kLookEveryMs = 100;

#ifdef _WIN32
// Windows' write takes at most an unsigned int's worth at once.
long long writeDirectly(int descriptor, std::span<const std::byte> bytes) {
    constexpr std::size_t kMostAtOnce = std::size_t{1} << 30;
    return ::_write(descriptor, bytes.data(), static_cast<unsigned>(std::min(bytes.size(), kMostAtOnce)));
}

struct PipeWrite {
    PipeWrite(int fd, std::span<const std::byte> part) : descriptor(fd), bytes(part.begin(), part.end()) {}
    int descriptor;
    std::vector<std::byte> bytes;
    std::atomic<long long> written{-1};
    std::atomic<int> error{0};
    WindowsHandle done{::CreateEventW(nullptr, TRUE, FALSE, nullptr)};
};

// A write to a pipe is made by a thread of its own, which the sink waits for
// until it has written or the stop has come: neither Windows nor Wine can end
// a write blocked on a pipe nobody reads. A thread so left holds its own copy
// of the bytes, and ends with the program, which the stop ends.
long long writeToPipe(int descriptor, std::span<const std::byte> bytes) {
    const auto write = std::make_shared<PipeWrite>(descriptor, bytes);
    if (!write->done.valid()) return writeDirectly(descriptor, bytes);
    std::thread([write] {
        write->written = writeDirectly(write->descriptor, write->bytes);
        write->error = errno;
        ::SetEvent(write->done.get());
    }).detach();
    while (::WaitForSingleObject(write->done.get(), kLookEveryMs) == WAIT_TIMEOUT) {
        if (!writesStopped()) continue;
        errno = EINTR;
        return -1;
    }
    errno = write->error;
    return write->written;
}

// Writes some of the bytes; how many, or -1.
long long writeSome(int descriptor, std::span<const std::byte> bytes) {
    if (::GetFileType(handleOf(descriptor)) == FILE_TYPE_PIPE) return writeToPipe(descriptor, bytes);
    return writeDirectly(descriptor, bytes);
}
#else
// Writes some of the bytes; how many, or -1.
long long writeSome(int descriptor, std::span<const std::byte> bytes) {
    return ::write(descriptor, bytes.data(), bytes.size());
}
#endif

// EWOULDBLOCK is EAGAIN on the systems the program is built for.
bool noRoom(int error) { return error == EAGAIN; }
bool waitedOut(int error) { return error == EINTR || noRoom(error); }

#ifdef _WIN32
bool roomBeforeStop(int) { return false; }
#else
// Waits until the stream (opened not to block) has room; false when the
// stop came first. A stop between a look and the wait is seen at the next
// look; when poll cannot tell, the next write says why.
bool roomBeforeStop(int descriptor) {
    while (!writesStopped()) {
        pollfd stream{descriptor, POLLOUT, 0};
        const int ready = ::poll(&stream, 1, kLookEveryMs);
        if (ready > 0 || (ready < 0 && errno != EINTR)) return true;
    }
    return false;
}
#endif

// Whether a write that failed with `error` is tried again: one a signal
// other than the stop cut short, one to a stream that was full once it has room.
bool tryAgain(int error, int descriptor) {
    if (writesStopped()) return false;
    if (error == EINTR) return true;
    return noRoom(error) && roomBeforeStop(descriptor);
}

}  // namespace

bool FileSink::write(std::span<const std::byte> bytes) {
    if (!failure_.empty()) return false;
    while (!bytes.empty()) {
        const long long written = writeSome(descriptor_, bytes);
        if (written >= 0) {
            bytes = bytes.subspan(static_cast<std::size_t>(written));
            continue;
        }
        const int error = errno;
        if (tryAgain(error, descriptor_)) continue;
        failure_ = writesStopped() && waitedOut(error) ? kStoppedWriteReason : std::strerror(error);
        return false;
    }
    return true;
}

ContentWriter wholeContents(std::string_view contents) {
    return [contents](FileSink& sink) -> std::optional<std::string> {
        if (!sink.write(contents)) return sink.failure();
        return std::nullopt;
    };
}

Failed writeFile(const std::string& path, std::string_view contents, NameFlush flush) {
    return writeFile(path, wholeContents(contents), flush);
}

Result<OwnFile> writeNewOwnFile(const std::string& folder, const NewFileName& nameFor, const ContentWriter& writer) {
    // The new file is the temporary written, renamed: its key is the open file's.
    std::optional<FileKey> key;
    const auto keyed = [&](FileSink& sink) -> std::optional<std::string> {
        key = keyOfOpenFile(sink.descriptor());
        if (!key) return std::string("cannot tell which file it is");
        return writer(sink);
    };
    auto path = writeNewFile(folder, nameFor, keyed);
    if (!path) return path.failure();
    return OwnFile{std::move(*path), *key};
}

}  // namespace host

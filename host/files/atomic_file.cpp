// What writing a file whole is on every system: the sink's writes, and the
// contents given whole. How the file takes its name is the system's
// (atomic_file_posix.cpp, atomic_file_windows.cpp).
#include "host/files/atomic_file.h"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace host {

namespace {

// Writes some of the bytes; how many, or -1. Windows' write takes at most an
// unsigned int's worth at once.
long long writeSome(int descriptor, std::span<const std::byte> bytes) {
#ifdef _WIN32
    constexpr std::size_t kMostAtOnce = std::size_t{1} << 30;
    return ::_write(descriptor, bytes.data(), static_cast<unsigned>(std::min(bytes.size(), kMostAtOnce)));
#else
    return ::write(descriptor, bytes.data(), bytes.size());
#endif
}

}  // namespace

bool FileSink::write(std::span<const std::byte> bytes) {
    if (!failure_.empty()) return false;
    while (!bytes.empty()) {
        const long long written = writeSome(descriptor_, bytes);
        if (written < 0) {
            failure_ = std::strerror(errno);
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

Failed writeFile(const std::string& path, std::string_view contents, NameFlush flush) {
    const auto writer = [contents](FileSink& sink) -> std::optional<std::string> {
        if (!sink.write(contents)) return sink.failure();
        return std::nullopt;
    };
    return writeFile(path, writer, flush);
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

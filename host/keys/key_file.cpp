#include "host/keys/key_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "host/files/file_descriptor.h"

namespace host {

namespace {

constexpr std::size_t kChunk = 64 * 1024;

Failure failed(const std::string& path, const std::string& reason) {
    return failureOf(path, reason, "cannot read the key file " + path + ": " + reason);
}

}  // namespace

Result<std::string> readKeyFile(const std::string& path) {
    constexpr std::size_t limit = kKeyFileLimit;
    // "-" is standard input, as for most tools.
    const FileDescriptor file(path == "-" ? ::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0)
                                          : ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC));
    if (!file.valid()) return failed(path, std::strerror(errno));
    std::string text;
    // One byte past the limit tells a file of exactly the limit from a longer one.
    while (text.size() <= limit) {
        const std::size_t before = text.size();
        const std::size_t wanted = std::min(kChunk, limit + 1 - before);
        text.resize(before + wanted);
        const ssize_t got = ::read(file.get(), text.data() + before, wanted);
        if (got < 0) {
            if (errno == EINTR) {
                text.resize(before);
                continue;
            }
            return failed(path, std::strerror(errno));
        }
        text.resize(before + static_cast<std::size_t>(got));
        if (got == 0) return text;
    }
    return failed(path, std::string("it is longer than the limit of ") + kKeyFileLimitText + " (" +
                            std::to_string(limit) + " bytes)");
}

}  // namespace host

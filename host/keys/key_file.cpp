/*
 * Reads a whole key script into a string, from a named file or from standard input. Small wrappers
 * hide the differences between Windows and POSIX in opening and reading, and readKeyFile loops
 * over them in chunks until a read returns nothing, an error occurs or the limit is passed.
 */
#include "host/keys/key_file.h"

#include <fcntl.h>
#include <unistd.h>

#ifdef _WIN32
#include <io.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "host/files/file_descriptor.h"
#include "host/files/utf8_path.h"

namespace host {

namespace {

constexpr std::size_t kChunk = 64 * 1024;

Failure failed(const std::string& path, const std::string& reason) {
    return failureOf(path, reason, "cannot read the key file " + path + ": " + reason);
}

#ifdef _WIN32
int duplicateStandardInput() {
    const int input = ::_dup(STDIN_FILENO);
    // In text mode the C runtime would change CR LF pairs and take Ctrl+Z for the end of the
    // input.
    if (input >= 0) ::_setmode(input, _O_BINARY);
    return input;
}

int openForReading(const std::string& path) { return ::_wopen(pathOfUtf8(path).c_str(), _O_RDONLY | _O_BINARY); }

long long readSome(int file, char* into, std::size_t wanted) {
    return ::_read(file, into, static_cast<unsigned>(wanted));
}
#else
// A duplicate gives FileDescriptor a descriptor of its own, apart from the process's standard
// input.
int duplicateStandardInput() { return ::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0); }

// O_NOCTTY keeps a terminal named as the key file from becoming the controlling terminal.
int openForReading(const std::string& path) { return ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC); }

long long readSome(int file, char* into, std::size_t wanted) { return ::read(file, into, wanted); }
#endif

}  // namespace

Result<std::string> readKeyFile(const std::string& path) {
    constexpr std::size_t limit = kKeyFileLimit;
    // "-" is standard input, as for most tools.
    const FileDescriptor file(path == "-" ? duplicateStandardInput() : openForReading(path));
    if (!file.valid()) return failed(path, std::strerror(errno));
    std::string text;
    // One byte past the limit tells a file of exactly the limit from a longer one.
    while (text.size() <= limit) {
        const std::size_t before = text.size();
        // After 16 full chunks of 65536 bytes the text holds 1048576, the limit, and wanted is 1.
        // If that read gets nothing the text is returned; if it gets a byte the loop ends and the
        // file is refused.
        const std::size_t wanted = std::min(kChunk, limit + 1 - before);
        text.resize(before + wanted);
        const long long got = readSome(file.get(), text.data() + before, wanted);
        if (got < 0) {
            if (errno == EINTR) {
                // Drops the zero bytes added for this read, which would otherwise stay in the
                // text.
                text.resize(before);
                continue;
            }
            return failed(path, std::strerror(errno));
        }
        text.resize(before + static_cast<std::size_t>(got));
        // A short read is not the end, since a pipe may deliver less than was asked; only zero
        // bytes are.
        if (got == 0) return text;
    }
    return failed(path, std::string("it is longer than the limit of ") + kKeyFileLimitText + " (" +
                            std::to_string(limit) + " bytes)");
}

}  // namespace host

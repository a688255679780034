#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "host/files/file_descriptor.h"
#include "host/files/user_folders.h"
#include "host/files/utf8_path.h"

namespace host {

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// A user-dirs.dirs that xdg-user-dirs writes is a few hundred bytes.
constexpr std::size_t kMostUserDirsBytes = 64 * 1024;

// The text of a regular file of at most kMostUserDirsBytes; empty for
// anything else. A longer file is not used at all: its first part could hold
// a line that a later line (the one that counts) overrides. The file is
// opened without blocking, so a FIFO or a device put in its place cannot
// hold the program, and is read only once it is known to be a regular file.
std::string readUserDirs(const std::filesystem::path& path) {
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat status {};
    if (!file.valid() || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) return {};
    std::string text(kMostUserDirsBytes + 1, '\0');
    std::size_t size = 0;
    while (size < text.size()) {
        const ssize_t got = ::read(file.get(), text.data() + size, text.size() - size);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return {};
        if (got == 0) break;
        size += static_cast<std::size_t>(got);
    }
    if (size > kMostUserDirsBytes) return {};
    text.resize(size);
    return text;
}

bool isAbsolute(std::string_view path) { return !path.empty() && path.front() == '/'; }

}  // namespace

std::string homeFolder() {
    // A relative HOME is ignored, as the XDG variables' relative values are.
    if (auto home = environment("HOME"); isAbsolute(home)) return home;
    passwd entry{};
    passwd* found = nullptr;
    char buffer[4096];
    if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return {};
}

std::filesystem::path picturesFolder(const std::string& outputDir) {
    if (!outputDir.empty()) return pathOfUtf8(outputDir);
    if (const auto set = environment("XDG_PICTURES_DIR"); !set.empty() && set.front() == '/') return pathOfUtf8(set);
    const std::string home = homeFolder();
    std::filesystem::path config = pathOfUtf8(environment("XDG_CONFIG_HOME"));
    if (!config.is_absolute()) config = home.empty() ? std::filesystem::path() : pathOfUtf8(home) / ".config";
    if (!config.empty()) {
        const std::string fromFile = picturesDirFromUserDirs(readUserDirs(config / "user-dirs.dirs"), home);
        if (!fromFile.empty()) return pathOfUtf8(fromFile);
    }
    return pathOfUtf8(home);
}

std::string dataFolder() {
    if (const auto set = environment("XDG_DATA_HOME"); isAbsolute(set)) return set;
    if (const auto home = homeFolder(); !home.empty()) return utf8OfPath(pathOfUtf8(home) / ".local/share");
    return {};
}

}  // namespace host

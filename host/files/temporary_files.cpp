#include "host/files/temporary_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>

#include "host/files/file_descriptor.h"

namespace host {

namespace {

constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kRandomLetters = 8;
// The temporary name keeps this much of the file's name, so that any legal
// name (255 bytes) still leaves room for the dot, the random part and the suffix.
constexpr std::size_t kNameKept = 200;
// A writer has long since locked a temporary this old.
constexpr std::time_t kStaleSeconds = 60;

std::string randomLetters() {
    std::array<unsigned char, kRandomLetters> bytes{};
    if (::getrandom(bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) {
        // No entropy to be had: the clock and the process still make a name
        // nobody can plant in time, and O_EXCL refuses one that is there.
        auto seed = static_cast<unsigned long long>(::getpid()) ^
                    static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
        for (auto& b : bytes) b = static_cast<unsigned char>(seed >>= 5);
    }
    std::string out;
    for (const auto b : bytes) out += kLetters[b % kLetters.size()];
    return out;
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

bool isOld(const struct stat& status) { return status.st_mtime + kStaleSeconds < std::time(nullptr); }

// Removes `name` when it is an old regular file nobody holds locked.
void removeIfStale(int folder, const char* name) {
    struct stat found {};
    if (::fstatat(folder, name, &found, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(found.st_mode) || !isOld(found)) return;
    const FileDescriptor file(::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.valid()) return;
    struct stat opened {};
    if (::fstat(file.get(), &opened) != 0 || !sameFile(found, opened)) return;
    if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0) return;  // its writer still writes
    // Still the file that was locked, under that name.
    struct stat now {};
    if (::fstatat(folder, name, &now, AT_SYMLINK_NOFOLLOW) != 0 || !sameFile(opened, now)) return;
    ::unlinkat(folder, name, 0);
}

}  // namespace

std::string temporaryNameFor(std::string_view name) {
    return "." + std::string(name.substr(0, kNameKept)) + "." + randomLetters() + std::string(kTemporarySuffix);
}

bool isTemporaryName(std::string_view name) {
    constexpr std::size_t kTail = 1 + kRandomLetters + kTemporarySuffix.size();
    if (name.size() < 2 + kTail || name.front() != '.' || !name.ends_with(kTemporarySuffix)) return false;
    const auto tail = name.substr(name.size() - kTail, 1 + kRandomLetters);
    return tail.front() == '.' &&
           std::all_of(tail.begin() + 1, tail.end(), [](char c) { return kLetters.find(c) != std::string_view::npos; });
}

void removeStaleTemporaries(int folder) {
    const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listed < 0) return;
    DIR* entries = ::fdopendir(listed);
    if (!entries) {
        ::close(listed);
        return;
    }
    while (const dirent* entry = ::readdir(entries)) {
        if (isTemporaryName(entry->d_name)) removeIfStale(folder, entry->d_name);
    }
    ::closedir(entries);
}

}  // namespace host

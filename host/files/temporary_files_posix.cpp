#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

#include "host/files/file_descriptor.h"
#include "host/files/temporary_files.h"

namespace host {

namespace {

// A writer has long since locked a temporary this old.
constexpr std::time_t kStaleSeconds = 60;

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

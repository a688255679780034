/*
 * Opens the folder itself, locks that descriptor, and uses it again to create files and to sync
 * the folder's entries. The lock lasts as long as the open descriptor, so take moves it out inside
 * the returned object.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "host/pictures/shots_folder_lock.h"

namespace host {

Result<ShotsFolderLock> ShotsFolderLock::take(const std::string& folder) {
    ShotsFolderLock lock(folder);
    lock.lock_ = FileDescriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!lock.lock_.valid()) return cannotWrite(folder, std::strerror(errno));
    // LOCK_NB makes a held lock fail at once with EWOULDBLOCK instead of waiting.
    if (::flock(lock.lock_.get(), LOCK_EX | LOCK_NB) == 0) return lock;
    if (errno == EWOULDBLOCK) return cannotWrite(folder, "another surface-tension is writing its shots there");
    return cannotWrite(folder, std::strerror(errno));
}

Result<FileDescriptor> ShotsFolderLock::createNew(const std::string& name, const std::string& path) const {
    // Opening relative to the descriptor stays in the locked folder even if its path is renamed.
    FileDescriptor file(
        ::openat(lock_.get(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (!file.valid()) return cannotWrite(path, std::strerror(errno));
    return file;
}

Failed ShotsFolderLock::flushNames() const {
    // EINVAL means that this file system cannot sync a folder, which is accepted.
    if (::fsync(lock_.get()) != 0 && errno != EINVAL) return cannotWrite(folder_, std::strerror(errno));
    return std::nullopt;
}

}  // namespace host

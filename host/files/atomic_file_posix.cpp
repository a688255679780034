#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "host/files/atomic_file.h"
#include "host/files/file_descriptor.h"
#include "host/files/file_kind.h"
#include "host/files/temporary_files.h"
#include "host/files/utf8_path.h"
#include "host/files/write_stop.h"

namespace host {

namespace {

// Longer chains of links than this are a loop, as for the kernel.
constexpr int kMaxLinks = 40;
constexpr int kNameAttempts = 100;
constexpr std::string_view kDescriptorFolder = "/proc/";

std::string osReason(int error) { return std::strerror(error); }

struct Target {
    std::string path;  // where the contents go, links followed
    bool inPlace = false;
};

// Follows the links at the end of `path` to the file they name (which need
// not exist). A link into /proc (/dev/stdout, /dev/fd/N) stands for a
// descriptor of this process: that is written in place, wherever it leads.
// The failure's reason is the operating system's.
Result<Target> followLinks(const std::string& path) {
    std::filesystem::path current = pathOfUtf8(path);
    for (int hop = 0; hop <= kMaxLinks; ++hop) {
        struct stat status {};
        if (::lstat(current.c_str(), &status) != 0) {
            if (errno == ENOENT) return Target{utf8OfPath(current), false};
            return cannotWrite(path, osReason(errno));
        }
        if (!S_ISLNK(status.st_mode)) return Target{utf8OfPath(current), !S_ISREG(status.st_mode)};
        std::error_code ec;
        const auto link = std::filesystem::read_symlink(current, ec);
        if (ec) return cannotWrite(path, ec.message());
        current = link.is_absolute() ? link : current.parent_path() / link;
        if (utf8OfPath(current).starts_with(kDescriptorFolder)) return Target{path, true};
    }
    return cannotWrite(path, osReason(ELOOP));
}

struct Temporary {
    FileDescriptor file;
    std::string name;
};

// Makes a temporary for `name` in the folder and locks it, so that
// removeStaleTemporaries knows it has a writer.
Temporary createTemporary(int folder, const std::string& name) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string temp = temporaryNameFor(name);
        FileDescriptor file(::openat(folder, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (file.valid()) {
            // A file system without locks still takes the file: its temporary
            // is then only as safe as its age keeps it.
            [[maybe_unused]] const int locked = ::flock(file.get(), LOCK_EX);
            return {std::move(file), std::move(temp)};
        }
        if (errno != EEXIST) return {};
    }
    errno = EEXIST;
    return {};
}

std::optional<std::string> writeContents(int fd, const ContentWriter& writer) {
    FileSink sink(fd);
    auto failure = writer(sink);
    if (failure && failure->empty()) failure = sink.failure();
    return failure;
}

// What the path of an in-place write may be: any stream, or (a document)
// only what host/files/file_kind.h takes where a file is meant.
enum class InPlace { anyStream, asFile };

// A document's stream is opened without waiting for a FIFO's reader, and
// checked once open: the check before it may have seen something else.
std::optional<std::string> openedNotAFile(int fd, const std::string& path) {
    struct stat status {};
    if (::fstat(fd, &status) != 0) return osReason(errno);
    return notAFile(status.st_mode, !S_ISREG(status.st_mode) && namesDescriptor(path));
}

// The sink's writes to a stream never wait in the kernel: a stop can end
// them (FileSink::write waits for room itself). The descriptor is this
// write's own, opened here, so no one else's stream changes.
bool nonBlocking(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

// A FIFO's open waits for a reader unless told not to; a stop ends the wait.
std::string openFailure(int error, bool withoutWaiting) {
    if (error == ENXIO && withoutWaiting) return "nothing reads it";
    if (error == EINTR && writesStopped()) return kStoppedWriteReason;
    return osReason(error);
}

std::optional<std::string> writeInPlace(const std::string& path, const ContentWriter& writer, InPlace kind) {
    const int waiting = kind == InPlace::asFile ? O_NONBLOCK : 0;
    FileDescriptor file(::open(path.c_str(), O_WRONLY | O_APPEND | O_NOCTTY | O_CLOEXEC | waiting));
    if (!file.valid()) return openFailure(errno, waiting != 0);
    if (kind == InPlace::asFile)
        if (auto refused = openedNotAFile(file.get(), path)) return refused;
    if (!nonBlocking(file.get())) return osReason(errno);
    if (auto failure = writeContents(file.get(), writer)) return failure;
    if (!file.close()) return osReason(errno);
    return std::nullopt;
}

// The new file takes the permissions of the one it replaces, and its owner
// where the program may give it (root may: a file root rewrites for another
// user stays that user's).
void keepPermissions(int folder, const std::string& name, int fd) {
    struct stat old {};
    if (::fstatat(folder, name.c_str(), &old, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(old.st_mode)) return;
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
        // Not permitted to an ordinary user: the file is then the writer's, as with any tool.
        [[maybe_unused]] const int given = ::fchown(fd, old.st_uid, old.st_gid);
    }
    ::fchmod(fd, old.st_mode & 0777);
}

// Some file systems cannot flush a folder; the rename is done all the same.
std::optional<std::string> flushFolder(int folder) {
    if (::fsync(folder) != 0 && errno != EINVAL) return osReason(errno);
    return std::nullopt;
}

// The temporary is closed, and with that unlocked, only once it has its name.
std::optional<std::string> closeNamed(int folder, Temporary& temp, NameFlush flush = NameFlush::now) {
    if (!temp.file.close()) return osReason(errno);
    return flush == NameFlush::now ? flushFolder(folder) : std::nullopt;
}

std::optional<std::string> renameOver(int folder, const std::string& name, Temporary& temp, NameFlush flush) {
    keepPermissions(folder, name, temp.file.get());
    if (::fsync(temp.file.get()) != 0) return osReason(errno);
    if (::renameat(folder, temp.name.c_str(), folder, name.c_str()) != 0) return osReason(errno);
    temp.name.clear();
    return closeNamed(folder, temp, flush);
}

// Gives the temporary the name `name` unless something has it: true when
// given, false with errno EEXIST when taken, false with another errno when
// it failed. Where the file system or the kernel knows no RENAME_NOREPLACE,
// a hard link takes the name as surely, and the temporary is then removed.
bool renameWithoutReplacing(int folder, const std::string& name, Temporary& temp) {
    if (::renameat2(folder, temp.name.c_str(), folder, name.c_str(), RENAME_NOREPLACE) == 0) {
        temp.name.clear();
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS) return false;
    if (::linkat(folder, temp.name.c_str(), folder, name.c_str(), 0) != 0) return false;
    ::unlinkat(folder, temp.name.c_str(), 0);
    temp.name.clear();
    return true;
}

struct OpenFolder {
    FileDescriptor folder;
    std::string path;  // as given, for messages
    std::string name;
};

// The folder of `path`, open, and the name in it; nothing with errno set.
std::optional<OpenFolder> openFolderOf(const std::string& path) {
    const std::filesystem::path target = pathOfUtf8(path);
    const std::string folderPath = target.has_parent_path() ? utf8OfPath(target.parent_path()) : ".";
    std::string name = utf8OfPath(target.filename());
    if (name.empty() || name == "." || name == "..") {
        errno = EISDIR;
        return std::nullopt;
    }
    FileDescriptor folder(::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.valid()) return std::nullopt;
    removeStaleTemporaries(folder.get());
    return OpenFolder{std::move(folder), folderPath, std::move(name)};
}

// Runs `finish` on a temporary written with the contents; the temporary is
// removed unless `finish` gave it its name.
template <class Finish>
std::optional<std::string> throughTemporary(const OpenFolder& opened, const std::string& name,
                                            const ContentWriter& writer, const Finish& finish) {
    const int folder = opened.folder.get();
    Temporary temp = createTemporary(folder, name);
    // The file is written beside itself and renamed: say so when that is what fails
    // (/proc, for one, has no room for a new file and calls it missing).
    if (!temp.file.valid())
        return "cannot create a temporary file in " + opened.path + " beside it (" + osReason(errno) + ")";
    auto failure = writeContents(temp.file.get(), writer);
    if (!failure) failure = finish(temp);
    if (!temp.name.empty()) ::unlinkat(folder, temp.name.c_str(), 0);
    return failure;
}

std::optional<std::string> replaceFile(const std::string& path, const ContentWriter& writer, NameFlush flush) {
    const auto opened = openFolderOf(path);
    if (!opened) return osReason(errno);
    const int folder = opened->folder.get();
    return throughTemporary(*opened, opened->name, writer,
                            [&](Temporary& temp) { return renameOver(folder, opened->name, temp, flush); });
}

// Whether the name in the folder is the regular file `own`, not a link to it.
bool namesOwnFile(int folder, const std::string& name, const FileKey& own) {
    struct stat status {};
    return ::fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode) &&
           FileKey{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)} == own;
}

Failed writeFileAs(const std::string& path, const ContentWriter& writer, NameFlush flush, InPlace kind) {
    const auto target = followLinks(path);
    if (!target) return target.failure();
    const auto failure =
        target->inPlace ? writeInPlace(target->path, writer, kind) : replaceFile(target->path, writer, flush);
    if (failure) return cannotWrite(path, *failure);
    return std::nullopt;
}

}  // namespace

Result<FileKey> replaceOwnFile(const OwnFile& own, const ContentWriter& writer) {
    const auto opened = openFolderOf(own.path);
    if (!opened) return cannotWrite(own.path, osReason(errno));
    const int folder = opened->folder.get();
    std::optional<FileKey> key;
    // Looked at last, just before the rename: the rename replaces a name, it never follows a link.
    const auto failure =
        throughTemporary(*opened, opened->name, writer, [&](Temporary& temp) -> std::optional<std::string> {
            key = keyOfOpenFile(temp.file.get());
            if (!key) return osReason(errno);
            if (!namesOwnFile(folder, opened->name, own.key)) return std::string(kNotOwnFile);
            return renameOver(folder, opened->name, temp, NameFlush::now);
        });
    if (failure) return cannotWrite(own.path, *failure);
    return *key;
}

Failed writeFile(const std::string& path, const ContentWriter& writer, NameFlush flush) {
    return writeFileAs(path, writer, flush, InPlace::anyStream);
}

Failed writeDocument(const std::string& path, std::string_view contents) {
    if (const auto refused = notAFileAt(path)) return cannotWrite(path, *refused);
    return writeFileAs(path, wholeContents(contents), NameFlush::now, InPlace::asFile);
}

Result<std::string> writeNewFile(const std::string& folderPath, const NewFileName& nameFor,
                                 const ContentWriter& writer) {
    const auto first = nameFor(1);
    if (!first) return first.failure();
    const auto firstPath = utf8OfPath(pathOfUtf8(folderPath) / pathOfUtf8(*first));
    const auto opened = openFolderOf(firstPath);
    if (!opened) return cannotWrite(firstPath, osReason(errno));
    const int folder = opened->folder.get();
    std::string taken;
    Failed ownFailure;
    const auto failure = throughTemporary(*opened, *first, writer, [&](Temporary& temp) -> std::optional<std::string> {
        if (::fsync(temp.file.get()) != 0) return osReason(errno);
        for (int number = 1;; ++number) {
            const auto name = nameFor(number);
            if (!name) {
                ownFailure = name.failure();
                return name.failure().reason;
            }
            if (renameWithoutReplacing(folder, *name, temp)) {
                taken = utf8OfPath(pathOfUtf8(folderPath) / pathOfUtf8(*name));
                return closeNamed(folder, temp);
            }
            if (errno != EEXIST) return osReason(errno);
        }
    });
    if (ownFailure) return *ownFailure;
    if (failure) return cannotWrite(firstPath, *failure);
    return taken;
}

}  // namespace host

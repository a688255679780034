#include "host/files/atomic_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>

#include "host/files/file_descriptor.h"

namespace host {

namespace {

// Longer chains of links than this are a loop, as for the kernel.
constexpr int kMaxLinks = 40;
// The temporary name keeps this much of the file's name, so that any legal
// name (255 bytes) still leaves room for the dot, the random part and the suffix.
constexpr std::size_t kNameKept = 200;
constexpr std::size_t kRandomLetters = 8;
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
    std::filesystem::path current(path);
    for (int hop = 0; hop <= kMaxLinks; ++hop) {
        struct stat status {};
        if (::lstat(current.c_str(), &status) != 0) {
            if (errno == ENOENT) return Target{current.string(), false};
            return cannotWrite(path, osReason(errno));
        }
        if (!S_ISLNK(status.st_mode)) return Target{current.string(), !S_ISREG(status.st_mode)};
        std::error_code ec;
        const auto link = std::filesystem::read_symlink(current, ec);
        if (ec) return cannotWrite(path, ec.message());
        current = link.is_absolute() ? link : current.parent_path() / link;
        if (current.string().starts_with(kDescriptorFolder)) return Target{path, true};
    }
    return cannotWrite(path, osReason(ELOOP));
}

std::string randomLetters() {
    constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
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

struct Temporary {
    int fd = -1;
    std::string name;
};

Temporary createTemporary(int folder, const std::string& name) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string temp = "." + name.substr(0, kNameKept) + "." + randomLetters() + std::string(kTemporarySuffix);
        const int fd = ::openat(folder, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) return {fd, std::move(temp)};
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

std::optional<std::string> writeInPlace(const std::string& path, const ContentWriter& writer) {
    FileDescriptor file(::open(path.c_str(), O_WRONLY | O_APPEND | O_NOCTTY | O_CLOEXEC));
    if (!file.valid()) return osReason(errno);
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

std::optional<std::string> writeAndRename(int folder, const std::string& name, Temporary& temp,
                                          const ContentWriter& writer) {
    FileDescriptor file(temp.fd);
    if (auto failure = writeContents(file.get(), writer)) return failure;
    keepPermissions(folder, name, file.get());
    if (::fsync(file.get()) != 0) return osReason(errno);
    if (!file.close()) return osReason(errno);
    if (::renameat(folder, temp.name.c_str(), folder, name.c_str()) != 0) return osReason(errno);
    temp.name.clear();
    // Some file systems cannot flush a folder; the rename is done all the same.
    if (::fsync(folder) != 0 && errno != EINVAL) return osReason(errno);
    return std::nullopt;
}

std::optional<std::string> replaceFile(const std::string& path, const ContentWriter& writer) {
    const std::filesystem::path target(path);
    const std::string folderPath = target.has_parent_path() ? target.parent_path().string() : ".";
    const std::string name = target.filename().string();
    if (name.empty() || name == "." || name == "..") return osReason(EISDIR);
    FileDescriptor folder(::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.valid()) return osReason(errno);
    Temporary temp = createTemporary(folder.get(), name);
    // The file is written beside itself and renamed: say so when that is what fails
    // (/proc, for one, has no room for a new file and calls it missing).
    if (temp.fd < 0) return "cannot create a temporary file in " + folderPath + " beside it (" + osReason(errno) + ")";
    auto failure = writeAndRename(folder.get(), name, temp, writer);
    if (!temp.name.empty()) ::unlinkat(folder.get(), temp.name.c_str(), 0);
    return failure;
}

}  // namespace

bool FileSink::write(std::span<const std::byte> bytes) {
    if (!failure_.empty()) return false;
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor_, bytes.data(), bytes.size());
        if (written < 0) {
            failure_ = osReason(errno);
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

Failed writeFile(const std::string& path, const ContentWriter& writer) {
    const auto target = followLinks(path);
    if (!target) return target.failure();
    const auto failure = target->inPlace ? writeInPlace(target->path, writer) : replaceFile(target->path, writer);
    if (failure) return cannotWrite(path, *failure);
    return std::nullopt;
}

Failed writeFile(const std::string& path, std::string_view contents) {
    return writeFile(path, [contents](FileSink& sink) -> std::optional<std::string> {
        if (!sink.write(contents)) return sink.failure();
        return std::nullopt;
    });
}

}  // namespace host

/*
 * Judges from a stat mode whether a thing may stand where a file is meant, and from a path whether
 * its links lead to a descriptor in /proc. notAFileAt joins the two: stat follows the links to the
 * target's mode, and the slower walk along them is made only when that target is not a regular
 * file.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "host/files/file_kind.h"

namespace host {

namespace {

// Longer chains of links than this are a loop, as for the kernel.
constexpr int kMaxLinks = 40;
constexpr std::string_view kProcessFolders = "/proc/";

// The folder `path` is in, its links resolved; empty when it cannot be.
std::string realFolderOf(const std::filesystem::path& path) {
    // A bare name such as "log.txt" has no parent path, and realpath fails on an empty string, so
    // "." stands in.
    const std::string folder = path.has_parent_path() ? path.parent_path().string() : ".";
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(folder.c_str(), nullptr), &std::free);
    return real ? std::string(real.get()) : std::string();
}

std::string kindOf(mode_t mode) {
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISBLK(mode)) return "a block device";
    return "not a file";
}

}  // namespace

bool namesDescriptor(const std::string& path) {
    std::filesystem::path current = path;
    for (int hop = 0; hop <= kMaxLinks; ++hop) {
        struct stat status {};
        if (::lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return false;
        // The descriptors' links are in /proc/PID/fd (and /proc/self/fd).
        const std::string folder = realFolderOf(current);
        // Tested before the link is read, since a pipe's reads as "pipe:[N]", which is no path to
        // follow. /dev/stdout matches on the second hop, at /proc/self/fd/1, whose folder resolves
        // to /proc/PID/fd.
        if (folder.starts_with(kProcessFolders) && folder.ends_with("/fd")) return true;
        std::error_code ec;
        const auto link = std::filesystem::read_symlink(current, ec);
        if (ec) return false;
        current = link.is_absolute() ? link : current.parent_path() / link;
    }
    return false;
}

std::optional<std::string> notAFile(mode_t mode, bool byDescriptorName) {
    if (S_ISREG(mode) || S_ISCHR(mode) || S_ISDIR(mode) || byDescriptorName) return std::nullopt;
    return "it is " + kindOf(mode) + ", not a regular file";
}

std::optional<std::string> notAFileAt(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return std::nullopt;
    return notAFile(status.st_mode, S_ISREG(status.st_mode) ? false : namesDescriptor(path));
}

}  // namespace host

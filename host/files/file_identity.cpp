/*
 * Decides whether two names lead to one file, even before the file is made. What exists is
 * identified by its numbers on its volume or device, and what does not by its normalised path; a
 * stream has no identity and so clashes with nothing. sameFileConflict compares these identities
 * across the paths it is given. The FileKey functions give the same numbers for an open descriptor
 * or for a name, and by name they refuse links and folders.
 */
#include "host/files/file_identity.h"

#include <algorithm>
#include <filesystem>

#include "host/files/utf8_path.h"

#ifdef _WIN32
#include "host/files/windows_files.h"
#else
#include <sys/stat.h>
#endif

namespace host {

namespace {

#ifdef _WIN32
// The volume's serial number and the file's index on it, for a file or a
// folder on a disk; nothing for a device, a pipe or what cannot be opened.
std::optional<std::optional<std::string>> existingIdentity(const std::string& path) {
    // The outer optional is set and the inner one empty: something is there, but it has no
    // identity to compare, so fileIdentity does not fall back on the path.
    if (path == "-") return std::optional<std::string>();  // standard output
    const HANDLE file =
        ::CreateFileW(pathOfUtf8(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    std::optional<std::string> identity;
    BY_HANDLE_FILE_INFORMATION information{};
    if (::GetFileType(file) == FILE_TYPE_DISK && ::GetFileInformationByHandle(file, &information))
        identity = "file " + std::to_string(information.dwVolumeSerialNumber) + ":" +
                   std::to_string((std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow);
    ::CloseHandle(file);
    return identity;
}

// Windows' names differ in case only for the same file.
std::string foldedCase(std::string text) {
    // Only A to Z and the slash change, so "C:/Out/A.png" becomes "c:\out\a.png" and the bytes of
    // other UTF-8 letters pass as they are.
    std::transform(text.begin(), text.end(), text.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : (c == '/' ? '\\' : c);
    });
    return text;
}
constexpr std::string_view kSeparators = "\\/";
#else
// The device and inode of a regular file or a folder; nothing for a stream;
// none at all where nothing is.
std::optional<std::optional<std::string>> existingIdentity(const std::string& path) {
    struct stat status {};
    // stat follows links, so a link and its target get the same identity.
    if (::stat(path.c_str(), &status) != 0) return std::nullopt;
    if (!S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode)) return std::optional<std::string>();
    return "inode " + std::to_string(status.st_dev) + ":" + std::to_string(status.st_ino);
}

std::string foldedCase(std::string text) { return text; }
constexpr std::string_view kSeparators = "/";
#endif

}  // namespace

std::optional<std::string> fileIdentity(const std::string& path) {
    // Only an empty outer optional goes on to the path; an empty inner one is returned as it is.
    if (auto existing = existingIdentity(path)) return *existing;
    std::error_code ec;
    const auto given = pathOfUtf8(path);
    // Links in the part of the path that exists are resolved and the rest is normalised as text,
    // so "a.png" and "./a.png" agree before either is made.
    auto normalised = std::filesystem::weakly_canonical(std::filesystem::absolute(given, ec), ec);
    if (ec) normalised = given.lexically_normal();
    // A folder named with a slash at its end is the same folder.
    std::string text = utf8OfPath(normalised);
    while (text.size() > 1 && kSeparators.find(text.back()) != std::string_view::npos) text.pop_back();
    // The leading word keeps the kinds apart: a path never equals an identity made of numbers.
    return "path " + foldedCase(text);
}
#ifdef _WIN32
namespace {

// Takes an invalid handle and gives nothing for it; the handle is only queried, and is left open.
std::optional<FileKey> keyOfHandle(HANDLE file) {
    BY_HANDLE_FILE_INFORMATION information{};
    if (file == INVALID_HANDLE_VALUE || !::GetFileInformationByHandle(file, &information)) return std::nullopt;
    return FileKey{information.dwVolumeSerialNumber,
                   (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow};
}

}  // namespace

std::optional<FileKey> keyOfOpenFile(int descriptor) { return keyOfHandle(handleOf(descriptor)); }

std::optional<FileKey> keyOfRegularFile(const std::string& path) {
    // Opens a link itself rather than its target, so that the attribute check below can see it and
    // refuse it.
    const WindowsHandle file(::CreateFileW(pathOfUtf8(path).c_str(), 0,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                           OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!file.valid() || ::GetFileType(file.get()) != FILE_TYPE_DISK) return std::nullopt;
    FILE_BASIC_INFO basic{};
    if (!::GetFileInformationByHandleEx(file.get(), FileBasicInfo, &basic, sizeof basic) ||
        (basic.FileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)))
        return std::nullopt;
    // Taken from the handle already checked, so the key belongs to the file that passed even if
    // the name has since moved to another.
    return keyOfHandle(file.get());
}
#else
std::optional<FileKey> keyOfOpenFile(int descriptor) {
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) return std::nullopt;
    return FileKey{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

std::optional<FileKey> keyOfRegularFile(const std::string& path) {
    struct stat status {};
    // lstat looks at the link itself, so a symbolic link is refused even when it points to a
    // regular file.
    if (::lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    return FileKey{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}
#endif

Failed sameFileConflict(const std::vector<NamedPath>& paths) {
    std::vector<std::optional<std::string>> identities;
    for (const auto& named : paths) identities.push_back(fileIdentity(named.path));
    // Each pair is compared once, with the earlier path's option named first in the message.
    for (std::size_t i = 0; i < paths.size(); ++i)
        for (std::size_t j = 0; j < i; ++j) {
            // Two empty optionals compare equal, so without the first test two streams would be
            // reported as the same file.
            if (!identities[i] || identities[i] != identities[j]) continue;
            Failure conflict = failureOf(paths[i].path, "one would overwrite the other",
                                         paths[j].option + " and " + paths[i].option + " name the same file (" +
                                             paths[i].path + "): one would overwrite the other");
            conflict.status = display::ExitStatus::badCommandLine;
            return conflict;
        }
    return std::nullopt;
}

}  // namespace host

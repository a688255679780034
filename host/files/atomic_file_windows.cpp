// Writing a file whole on Windows: a temporary beside it, made new (never
// through a reparse point), flushed, and moved over the file. "-" is
// standard output, and a device (NUL, CON) is written in place.
#include <fcntl.h>
#include <io.h>
#include <unistd.h>

#include "host/files/atomic_file.h"
#include "host/files/device_names.h"
#include "host/files/file_descriptor.h"
#include "host/files/temporary_files.h"
#include "host/files/utf8_path.h"
#include "host/files/windows_files.h"

namespace host {

namespace {

namespace fs = std::filesystem;

constexpr int kNameAttempts = 100;
// Another program reading the file (a viewer, an antivirus) holds it for a
// moment: the replace is tried again for about a second.
constexpr int kReplaceAttempts = 50;
constexpr DWORD kReplacePauseMs = 20;
constexpr std::string_view kStandardOutput = "-";

using Reason = std::optional<std::string>;

Reason lastReason() { return windowsReason(::GetLastError()); }

std::optional<std::string> writeContents(int fd, const ContentWriter& writer) {
    FileSink sink(fd);
    auto failure = writer(sink);
    if (failure && failure->empty()) failure = sink.failure();
    return failure;
}

// Whether the path names a device rather than a file on a disk.
bool namesDevice(const fs::path& path) {
    const HANDLE file = ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const DWORD type = ::GetFileType(file);
    ::CloseHandle(file);
    return type == FILE_TYPE_CHAR || type == FILE_TYPE_PIPE;
}

Reason writeInPlace(const fs::path& path, const ContentWriter& writer) {
    const HANDLE handle = ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return lastReason();
    FileDescriptor file(descriptorOf(handle, _O_WRONLY));
    if (!file.valid()) return std::string("cannot open it for writing");
    return writeContents(file.get(), writer);
}

struct Temporary {
    FileDescriptor file;
    fs::path path;  // empty once it has its name
};

// A new temporary for `name` in `folder`, open for writing: nobody may
// delete it while it is open, which tells removeStaleTemporaries it has a writer.
Result<Temporary> createTemporary(const fs::path& folder, const std::string& name) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        fs::path path = folder / pathOfUtf8(temporaryNameFor(name));
        const HANDLE handle = ::CreateFileW(backslashed(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                            CREATE_NEW, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            FileDescriptor file(descriptorOf(handle, _O_WRONLY));
            if (!file.valid()) {
                ::DeleteFileW(backslashed(path).c_str());
                return failureOf("cannot open it for writing");
            }
            return Temporary{std::move(file), std::move(path)};
        }
        const DWORD error = ::GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return failureOf(windowsReason(error));
    }
    return failureOf(windowsReason(ERROR_FILE_EXISTS));
}

// The contents on the disk and the temporary closed, ready to take its name.
Reason closeFlushed(Temporary& temp) {
    if (auto failure = flushFailure(temp.file.get())) return failure;
    if (!temp.file.close()) return std::string("cannot close it");
    return std::nullopt;
}

bool heldByAnother(DWORD error) {
    return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}

// The temporary takes the place of the file at `target`: ReplaceFileW when
// there is one, which keeps its attributes and succeeds while a reader holds
// it open letting others delete it; MoveFileExW when there is none (or the
// file system cannot replace). Tried again while another program holds the
// target without letting it go.
Reason moveOver(Temporary& temp, const fs::path& target) {
    const std::wstring from = backslashed(temp.path), to = backslashed(target);
    for (int attempt = 1;; ++attempt) {
        if (::ReplaceFileW(to.c_str(), from.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) ||
            ::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            temp.path.clear();
            return std::nullopt;
        }
        const DWORD error = ::GetLastError();
        if (!heldByAnother(error) || attempt == kReplaceAttempts) return windowsReason(error);
        ::Sleep(kReplacePauseMs);
    }
}

// A name Windows keeps for a device (AUX, COM1) would write to the device:
// it is refused, but NUL, which is the null device as on Linux /dev/null.
Reason refusedDeviceName(const std::string& path) {
    const std::string device = windowsDeviceName(path);
    if (device.empty() || device == "NUL") return std::nullopt;
    return deviceNameReason(device);
}

// A read-only file is replaced and stays read-only, as on Linux, where the
// folder decides and the new file takes the old one's permissions: Windows
// replaces no read-only file, so the attribute is taken off for the move and
// put on again, on the new file or (the move failed) on the old one.
Reason moveOverKeepingReadOnly(Temporary& temp, const fs::path& target) {
    const std::wstring to = backslashed(target);
    const DWORD attributes = ::GetFileAttributesW(to.c_str());
    const bool readOnly = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
    if (!readOnly) return moveOver(temp, target);
    if (!::SetFileAttributesW(to.c_str(), attributes & ~DWORD{FILE_ATTRIBUTE_READONLY})) return lastReason();
    const Reason failure = moveOver(temp, target);
    const DWORD now = ::GetFileAttributesW(to.c_str());
    if (now != INVALID_FILE_ATTRIBUTES && !::SetFileAttributesW(to.c_str(), now | FILE_ATTRIBUTE_READONLY) && !failure)
        return lastReason();
    return failure;
}

struct Place {
    fs::path folder;
    std::string name;
};

// The folder of `path` and the name in it, the folder's stale temporaries removed.
Result<Place> placeOf(const std::string& path) {
    const fs::path target = pathOfUtf8(path);
    Place place{target.has_parent_path() ? target.parent_path() : fs::path(L"."), utf8OfPath(target.filename())};
    if (place.name.empty() || place.name == "." || place.name == "..") return failureOf("Is a directory");
    const DWORD attributes = ::GetFileAttributesW(backslashed(place.folder).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return failureOf(windowsReason(::GetLastError()));
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) return failureOf(windowsReason(ERROR_DIRECTORY));
    removeStaleTemporaries(place.folder);
    return place;
}

// Runs `finish` on a temporary written with the contents; the temporary is
// removed unless `finish` gave it its name.
template <class Finish>
Reason throughTemporary(const Place& place, const ContentWriter& writer, const Finish& finish) {
    auto temp = createTemporary(place.folder, place.name);
    if (!temp)
        return "cannot create a temporary file in " + utf8OfPath(place.folder) + " beside it (" +
               temp.failure().reason + ")";
    auto failure = writeContents(temp->file.get(), writer);
    if (!failure) failure = closeFlushed(*temp);
    if (!failure) failure = finish(*temp);
    if (!temp->path.empty()) {
        temp->file = FileDescriptor();
        ::DeleteFileW(backslashed(temp->path).c_str());
    }
    return failure;
}

Reason replaceFile(const std::string& path, const ContentWriter& writer) {
    const auto place = placeOf(path);
    if (!place) return place.failure().reason;
    const fs::path target = place->folder / pathOfUtf8(place->name);
    return throughTemporary(*place, writer, [&](Temporary& temp) { return moveOverKeepingReadOnly(temp, target); });
}

}  // namespace

Result<FileKey> replaceOwnFile(const OwnFile& own, const ContentWriter& writer) {
    const auto place = placeOf(own.path);
    if (!place) return cannotWrite(own.path, place.failure().reason);
    const fs::path target = place->folder / pathOfUtf8(place->name);
    const auto failure = throughTemporary(*place, writer, [&](Temporary& temp) -> Reason {
        if (keyOfRegularFile(utf8OfPath(target)) != own.key) return std::string(kNotOwnFile);
        return moveOver(temp, target);
    });
    if (failure) return cannotWrite(own.path, *failure);
    // ReplaceFileW may keep the replaced file's index: the key is the name's now.
    const auto key = keyOfRegularFile(utf8OfPath(target));
    if (!key) return cannotWrite(own.path, "cannot tell which file it is");
    return *key;
}

Failed writeFile(const std::string& path, const ContentWriter& writer, NameFlush) {
    Reason failure = path == kStandardOutput ? std::nullopt : refusedDeviceName(path);
    if (failure) return cannotWrite(path, *failure);
    if (path == kStandardOutput) failure = writeContents(STDOUT_FILENO, writer);
    else if (namesDevice(pathOfUtf8(path))) failure = writeInPlace(pathOfUtf8(path), writer);
    else failure = replaceFile(path, writer);
    if (failure) return cannotWrite(path, *failure);
    return std::nullopt;
}

// Windows has no FIFO by a file's name, and a named pipe with no instance
// free is refused at once rather than waited for: a document is a file.
Failed writeDocument(const std::string& path, std::string_view contents) {
    return writeFile(path, wholeContents(contents));
}

Result<std::string> writeNewFile(const std::string& folderPath, const NewFileName& nameFor,
                                 const ContentWriter& writer) {
    const auto first = nameFor(1);
    if (!first) return first.failure();
    const fs::path folder = pathOfUtf8(folderPath);
    const std::string firstPath = utf8OfPath(folder / pathOfUtf8(*first));
    if (const auto refused = refusedDeviceName(firstPath)) return cannotWrite(firstPath, *refused);
    const auto place = placeOf(firstPath);
    if (!place) return cannotWrite(firstPath, place.failure().reason);
    std::string taken;
    Failed ownFailure;
    const auto failure = throughTemporary(*place, writer, [&](Temporary& temp) -> Reason {
        for (int number = 1;; ++number) {
            const auto name = nameFor(number);
            if (!name) {
                ownFailure = name.failure();
                return name.failure().reason;
            }
            const fs::path path = folder / pathOfUtf8(*name);
            if (::MoveFileExW(backslashed(temp.path).c_str(), backslashed(path).c_str(), MOVEFILE_WRITE_THROUGH)) {
                temp.path.clear();
                taken = utf8OfPath(path);
                return std::nullopt;
            }
            const DWORD error = ::GetLastError();
            if (error != ERROR_ALREADY_EXISTS && error != ERROR_FILE_EXISTS) return windowsReason(error);
        }
    });
    if (ownFailure) return *ownFailure;
    if (failure) return cannotWrite(firstPath, *failure);
    return taken;
}

}  // namespace host

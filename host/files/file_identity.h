// Whether two paths of the command line name the same file: the same device
// and inode where the file exists, the same normalised path where it does not
// yet. Devices, FIFOs and terminals are streams, which several paths may share.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/files/failure.h"

namespace host {

struct NamedPath {
    std::string option;  // "--text"
    std::string path;
};

// Which file an open file or a name is, whatever names it has: the device
// and inode (on Windows the volume's serial number and the file's index).
struct FileKey {
    std::uint64_t volume = 0, index = 0;
    bool operator==(const FileKey&) const = default;
};

// The key of the file open as `descriptor`; nothing when the system cannot tell.
std::optional<FileKey> keyOfOpenFile(int descriptor);

// The key of the regular file that `path` names itself: nothing for a
// symbolic link (or reparse point), which is not followed, for anything but a
// regular file, and where nothing is.
std::optional<FileKey> keyOfRegularFile(const std::string& path);

// A key that two paths share exactly when they name the same file; nothing
// for a stream.
std::optional<std::string> fileIdentity(const std::string& path);

// The first two of the paths that name the same file, as a failure of the
// command line; nothing when all differ. Empty paths are not given.
Failed sameFileConflict(const std::vector<NamedPath>& paths);

}  // namespace host

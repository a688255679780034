// Whether two paths of the command line name the same file: the same device
// and inode where the file exists, the same normalised path where it does not
// yet. Devices, FIFOs and terminals are streams, which several paths may share.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/files/failure.h"

namespace host {

struct NamedPath {
    std::string option;  // "--text"
    std::string path;
};

// A key that two paths share exactly when they name the same file; nothing
// for a stream.
std::optional<std::string> fileIdentity(const std::string& path);

// The first two of the paths that name the same file, as a failure of the
// command line; nothing when all differ. Empty paths are not given.
Failed sameFileConflict(const std::vector<NamedPath>& paths);

}  // namespace host

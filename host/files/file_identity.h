// Whether two paths of the command line name the same file: the same device
// and inode where the file exists, the same normalised path where it does not
// yet. Devices, FIFOs and terminals are streams, which several paths may share.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace host {

struct NamedPath {
    std::string option;  // "--text"
    std::string path;
};

// The first two of the paths that name the same file, in a message; nothing
// when all differ. Empty paths are not given.
std::optional<std::string> sameFileConflict(const std::vector<NamedPath>& paths);

// The first of the paths that names a file the shots folder `shots` writes
// (a shot or the index, which the run would overwrite or be overwritten by),
// in a message; nothing when none does.
std::optional<std::string> shotsFolderConflict(const NamedPath& shots, const std::vector<NamedPath>& paths);

}  // namespace host

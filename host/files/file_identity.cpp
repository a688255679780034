#include "host/files/file_identity.h"

#include <sys/stat.h>

#include <filesystem>

namespace host {

std::optional<std::string> fileIdentity(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0) {
        if (!S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode)) return std::nullopt;
        return "inode " + std::to_string(status.st_dev) + ":" + std::to_string(status.st_ino);
    }
    std::error_code ec;
    auto normalised = std::filesystem::weakly_canonical(std::filesystem::absolute(path, ec), ec);
    if (ec) normalised = std::filesystem::path(path).lexically_normal();
    // A folder named with a slash at its end is the same folder.
    std::string text = normalised.string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return "path " + text;
}

Failed sameFileConflict(const std::vector<NamedPath>& paths) {
    std::vector<std::optional<std::string>> identities;
    for (const auto& named : paths) identities.push_back(fileIdentity(named.path));
    for (std::size_t i = 0; i < paths.size(); ++i)
        for (std::size_t j = 0; j < i; ++j) {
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

#include "host/file_identity.h"

#include <sys/stat.h>

#include <filesystem>

#include "host/shots_folder.h"

namespace host {

namespace {

// A key that two paths share exactly when they name the same file; nothing
// for a stream.
std::optional<std::string> identityOf(const std::string& path) {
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

}  // namespace

std::optional<std::string> sameFileConflict(const std::vector<NamedPath>& paths) {
    std::vector<std::optional<std::string>> identities;
    for (const auto& named : paths) identities.push_back(identityOf(named.path));
    for (std::size_t i = 0; i < paths.size(); ++i)
        for (std::size_t j = 0; j < i; ++j) {
            if (!identities[i] || identities[i] != identities[j]) continue;
            return paths[j].option + " and " + paths[i].option + " name the same file (" + paths[i].path +
                   "): one would overwrite the other";
        }
    return std::nullopt;
}

std::optional<std::string> shotsFolderConflict(const NamedPath& shots, const std::vector<NamedPath>& paths) {
    const auto folder = identityOf(shots.path);
    if (!folder) return std::nullopt;
    for (const auto& named : paths) {
        if (named.option == shots.option) continue;
        const std::filesystem::path path(named.path);
        const auto parent = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
        if (identityOf(parent.string()) != folder || !isShotFileName(path.filename().string())) continue;
        return named.option + " " + named.path + " is a file of the " + shots.option + " folder " + shots.path +
               ": one would overwrite the other";
    }
    return std::nullopt;
}

}  // namespace host

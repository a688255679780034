#include "host/files/user_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace host {

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::string homeFolder() {
    if (auto home = environment("HOME"); !home.empty()) return home;
    passwd entry{};
    passwd* found = nullptr;
    char buffer[4096];
    if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return {};
}

std::string picturesDirFromUserDirs(std::string_view userDirs, const std::string& home) {
    constexpr std::string_view kKey = "XDG_PICTURES_DIR=\"";
    std::string found;
    std::size_t lineStart = 0;
    while (lineStart < userDirs.size()) {
        std::size_t lineEnd = userDirs.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) lineEnd = userDirs.size();
        std::string_view line = userDirs.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos || line.substr(first, kKey.size()) != kKey) continue;
        line.remove_prefix(first + kKey.size());
        const auto close = line.rfind('"');
        if (close == std::string_view::npos) continue;
        const std::string_view value = line.substr(0, close);
        if (value.substr(0, 5) == "$HOME" && (value.size() == 5 || value[5] == '/'))
            found = home.empty() ? "" : home + std::string(value.substr(5));
        else if (value.substr(0, 1) == "/") found = value;
    }
    return found;
}

std::filesystem::path picturesFolder(const std::string& outputDir) {
    if (!outputDir.empty()) return outputDir;
    if (const auto set = environment("XDG_PICTURES_DIR"); !set.empty() && set.front() == '/') return set;
    const std::string home = homeFolder();
    std::filesystem::path config = environment("XDG_CONFIG_HOME");
    if (!config.is_absolute())
        config = home.empty() ? std::filesystem::path() : std::filesystem::path(home) / ".config";
    if (!config.empty()) {
        const std::string fromFile = picturesDirFromUserDirs(readText(config / "user-dirs.dirs"), home);
        if (!fromFile.empty()) return fromFile;
    }
    return home;
}

}  // namespace host

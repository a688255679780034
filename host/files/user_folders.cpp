// The part of the user's folders that is the same on every system: reading
// xdg-user-dirs' file. Where the folders are is the system's
// (user_folders_posix.cpp, user_folders_windows.cpp).
#include "host/files/user_folders.h"

namespace host {

namespace {

bool isAbsolute(std::string_view path) { return !path.empty() && path.front() == '/'; }

}  // namespace

std::string picturesDirFromUserDirs(std::string_view userDirs, const std::string& home) {
    constexpr std::string_view kKey = "XDG_PICTURES_DIR=\"";
    std::string found;
    std::size_t lineStart = 0;
    while (lineStart < userDirs.size()) {
        std::size_t lineEnd = userDirs.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) lineEnd = userDirs.size();
        std::string_view line = userDirs.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;
        // A NUL cannot be in a path: the line is not one to cut short.
        if (line.find('\0') != std::string_view::npos) continue;
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos || line.substr(first, kKey.size()) != kKey) continue;
        line.remove_prefix(first + kKey.size());
        // The value is the quoted string; what follows it (a comment) is not part of it.
        const auto close = line.find('"');
        if (close == std::string_view::npos) continue;
        const std::string_view value = line.substr(0, close);
        if (value.substr(0, 5) == "$HOME" && (value.size() == 5 || value[5] == '/'))
            found = home.empty() ? "" : home + std::string(value.substr(5));
        else if (isAbsolute(value)) found = value;
    }
    return found;
}

}  // namespace host

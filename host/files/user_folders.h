// The user's folders the window keeps its files in: the pictures folder, as
// the desktop names it, for screenshots and recordings, and the data folder
// for the results log; never the current folder, which for a program started
// from the menu is wherever it happens to be.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace host {

// $HOME, or the account's home folder when it is not set or not absolute;
// empty when neither is known. (On Windows: the profile folder.)
std::string homeFolder();

// Where the program keeps its data (the results log in its surface-tension
// folder): $XDG_DATA_HOME when absolute, else ~/.local/share; on Windows the
// local application data folder. Empty when none is known.
std::string dataFolder();

// $XDG_PICTURES_DIR when set, else the XDG_PICTURES_DIR line of
// $XDG_CONFIG_HOME/user-dirs.dirs (~/.config/user-dirs.dirs), as
// xdg-user-dir reads it, else the home folder; the file is read only when it
// is a regular file of at most 64 KiB, and never waited on;
// an `outputDir` given on the command line overrides them all. Empty when no
// home folder is known either. On Windows: the Pictures known folder, or
// `outputDir`.
std::filesystem::path picturesFolder(const std::string& outputDir);

// The value of XDG_PICTURES_DIR in the text of a user-dirs.dirs file
// ("$HOME/..." or an absolute path, the first string in double quotes), with
// $HOME replaced by `home`; a line holding a NUL is skipped; empty when the
// file has no usable line.
std::string picturesDirFromUserDirs(std::string_view userDirs, const std::string& home);

}  // namespace host

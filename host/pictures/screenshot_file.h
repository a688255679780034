// The files the window's keys save: the screen as the window shows it (4:3,
// 1280 x 960) as a PNG, and recordings, named after the moment they were
// taken and never overwriting an earlier one.
#pragma once

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "display/display.h"
#include "display/palette.h"
#include "host/files/atomic_file.h"
#include "host/files/failure.h"

namespace host {

// surface-tension-YYYYMMDD-HHMMSS.EXT for the first file of a second, then
// surface-tension-YYYYMMDD-HHMMSS-2.EXT, -3, ... (`extension` with its dot).
std::string datedName(const std::tm& localTime, int number, std::string_view extension);
inline std::string screenshotName(const std::tm& localTime, int number) { return datedName(localTime, number, ".png"); }

// The first of those names not taken in `folder` now (another program may
// take it before a file is written: writeDatedFile takes one for sure); a
// failure of the folder when it cannot be looked at or a thousand are taken.
Result<std::filesystem::path> freeDatedPath(const std::filesystem::path& folder, const std::tm& localTime,
                                            std::string_view extension);

// Writes a new file into `folder` under the first of those names that no
// file has at the moment it is written, never replacing one, even of
// another program saving in the same second; the path written. The
// failure is the folder's when a thousand are taken, else
// "cannot write FOLDER/FIRST-NAME: REASON".
Result<std::filesystem::path> writeDatedFile(const std::filesystem::path& folder, const std::tm& localTime,
                                             std::string_view extension, const ContentWriter& writer);

// Writes the screen so into `folder`, in `palette`; the failure names the
// first name.
Result<std::filesystem::path> saveScreenshot(const std::filesystem::path& folder, const std::tm& localTime,
                                             const display::Framebuffer& framebuffer, const display::Palette& palette);

}  // namespace host

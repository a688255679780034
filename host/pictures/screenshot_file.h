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
#include "host/files/failure.h"

namespace host {

// surface-tension-YYYYMMDD-HHMMSS.EXT for the first file of a second, then
// surface-tension-YYYYMMDD-HHMMSS-2.EXT, -3, ... (`extension` with its dot).
std::string datedName(const std::tm& localTime, int number, std::string_view extension);
inline std::string screenshotName(const std::tm& localTime, int number) { return datedName(localTime, number, ".png"); }

// The first of those names not taken in `folder`; a failure of the folder
// when it cannot be looked at or a thousand are taken.
Result<std::filesystem::path> freeDatedPath(const std::filesystem::path& folder, const std::tm& localTime,
                                            std::string_view extension);

// Writes the screen into `folder` under the first of those names not taken;
// the path written.
Result<std::filesystem::path> saveScreenshot(const std::filesystem::path& folder, const std::tm& localTime,
                                             const display::Framebuffer& framebuffer);

}  // namespace host

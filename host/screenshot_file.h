// The screenshot key: the screen as the window shows it (4:3, 1280 x 960) as
// a PNG in the current folder, named after the moment it was taken, never
// overwriting an earlier one.
#pragma once

#include <ctime>
#include <filesystem>
#include <string>

#include "display/display.h"

namespace host {

// surface-tension-YYYYMMDD-HHMMSS.png for the first shot of a second, then
// surface-tension-YYYYMMDD-HHMMSS-2.png, -3, ...
std::string screenshotName(const std::tm& localTime, int number);

struct SavedScreenshot {
    bool saved = false;
    std::filesystem::path path;
    std::string error;  // when not saved
};

// Writes the screen into `folder` under the first of those names not taken.
SavedScreenshot saveScreenshot(const std::filesystem::path& folder, const std::tm& localTime,
                               const display::Framebuffer& framebuffer);

}  // namespace host

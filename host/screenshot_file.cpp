/*
 * Saves the screen as a PNG under a name made from the local time, trying numbered names until one
 * is free. The result carries the path tried last or, when all are taken, the first one, so a
 * failure can still name a file.
 */
#include "host/screenshot_file.h"

#include <cstdio>

#include "host/aspect_image.h"
#include "host/png_image.h"

namespace host {

namespace {

constexpr int kMaxShotsPerSecond = 1000;

}  // namespace

std::string screenshotName(const std::tm& localTime, int number) {
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &localTime);
    std::string name = std::string("surface-tension-") + stamp;
    if (number > 1) name += "-" + std::to_string(number);
    return name + ".png";
}

SavedScreenshot saveScreenshot(const std::filesystem::path& folder, const std::tm& localTime,
                               const display::Framebuffer& framebuffer) {
    SavedScreenshot result;
    for (int number = 1; number <= kMaxShotsPerSecond; ++number) {
        const auto path = folder / screenshotName(localTime, number);
        result.path = path;
        std::error_code ec;
        const bool taken = std::filesystem::exists(path, ec);
        // When the system cannot say whether the name is taken, the search stops rather than risk
        // writing over a picture.
        if (ec) {
            result.error = ec.message();
            return result;
        }
        if (taken) continue;
        result.saved = writePng(path.string(), screenPicture(framebuffer, PictureShape::aspect), result.error);
        return result;
    }
    result.path = folder / screenshotName(localTime, 1);
    result.error = "too many screenshots in one second";
    return result;
}

}  // namespace host

#include "host/screenshot_file.h"

#include <cstdio>

#include "host/picture_shape.h"
#include "host/png_image.h"

namespace host {

namespace {

constexpr int kMostFilesPerSecond = 1000;

}  // namespace

std::string datedName(const std::tm& localTime, int number, std::string_view extension) {
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &localTime);
    std::string name = std::string("surface-tension-") + stamp;
    if (number > 1) name += "-" + std::to_string(number);
    return name + std::string(extension);
}

std::optional<std::filesystem::path> freeDatedPath(const std::filesystem::path& folder, const std::tm& localTime,
                                                   std::string_view extension, std::string& error) {
    for (int number = 1; number <= kMostFilesPerSecond; ++number) {
        const auto path = folder / datedName(localTime, number, extension);
        std::error_code ec;
        const bool taken = std::filesystem::exists(std::filesystem::symlink_status(path, ec));
        if (ec && ec != std::errc::no_such_file_or_directory) {
            error = ec.message();
            return std::nullopt;
        }
        if (!taken) return path;
    }
    error = "too many files in one second";
    return std::nullopt;
}

SavedScreenshot saveScreenshot(const std::filesystem::path& folder, const std::tm& localTime,
                               const display::Framebuffer& framebuffer) {
    SavedScreenshot result;
    const auto path = freeDatedPath(folder, localTime, ".png", result.error);
    result.path = path ? *path : folder / screenshotName(localTime, 1);
    if (path) result.saved = writePng(path->string(), screenPicture(framebuffer, PictureShape::aspect), result.error);
    return result;
}

}  // namespace host

/*
 * Names files after a local time and saves them without replacing earlier ones. datedName builds a
 * name from a time and a number; freeDatedPath only looks for a free one, while writeDatedFile
 * lets writeNewFile settle the name as it writes. saveScreenshot renders the 4:3 picture and sends
 * it down the second way.
 */
#include "host/pictures/screenshot_file.h"

#include <cstdio>

#include "host/files/utf8_path.h"
#include "host/pictures/picture_shape.h"
#include "host/pictures/png_image.h"

namespace host {

namespace {

// Both ways of finding a name stop here: number 1000 is still tried, 1001 is refused.
constexpr int kMostFilesPerSecond = 1000;

}  // namespace

std::string datedName(const std::tm& localTime, int number, std::string_view extension) {
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &localTime);
    std::string name = std::string("surface-tension-") + stamp;
    // The first file has no number, so the second of a second ends in -2 before its extension.
    if (number > 1) name += "-" + std::to_string(number);
    return name + std::string(extension);
}

Result<std::filesystem::path> freeDatedPath(const std::filesystem::path& folder, const std::tm& localTime,
                                            std::string_view extension) {
    // The system would read such a name only up to the NUL, and find every name taken.
    if (folder.native().find('\0') != std::string::npos)
        return cannotWrite(utf8OfPath(folder), "the folder's name holds a NUL byte");
    for (int number = 1; number <= kMostFilesPerSecond; ++number) {
        const auto path = folder / pathOfUtf8(datedName(localTime, number, extension));
        std::error_code ec;
        // The link itself is looked at, not its target, so a dangling link counts as taken.
        const bool taken = std::filesystem::exists(std::filesystem::symlink_status(path, ec));
        // A missing file is the answer hoped for; another error says nothing about whether the
        // name is free, so the search ends.
        if (ec && ec != std::errc::no_such_file_or_directory) return cannotWrite(utf8OfPath(folder), ec.message());
        if (!taken) return path;
    }
    return cannotWrite(utf8OfPath(folder), "too many files in one second");
}

Result<std::filesystem::path> writeDatedFile(const std::filesystem::path& folder, const std::tm& localTime,
                                             std::string_view extension, const ContentWriter& writer) {
    // A failure in place of a name is how the numbering comes to an end.
    const auto nameFor = [&](int number) -> Result<std::string> {
        if (number > kMostFilesPerSecond) return cannotWrite(utf8OfPath(folder), "too many files in one second");
        return datedName(localTime, number, extension);
    };
    auto path = writeNewFile(utf8OfPath(folder), nameFor, writer);
    if (!path) return path.failure();
    return pathOfUtf8(*path);
}

Result<std::filesystem::path> saveScreenshot(const std::filesystem::path& folder, const std::tm& localTime,
                                             const display::Framebuffer& framebuffer, const display::Palette& palette) {
    const auto image = screenPicture(framebuffer, PictureShape::aspect, palette);
    const auto path = writeDatedFile(folder, localTime, ".png", pngContents(image));
    // The failure names the file the screenshot would have been.
    if (!path) return cannotWrite(utf8OfPath(folder / pathOfUtf8(screenshotName(localTime, 1))), path.failure().reason);
    return *path;
}

}  // namespace host

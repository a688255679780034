/*
 * Turns the framebuffer into RGB bytes, wraps them as a writer for the file layer, and reads PNGs
 * back with libpng's simplified interface. Writing goes through encodePng; reading fills an
 * RgbImage in two steps, the header for the size and then the pixels.
 */
#include "host/pictures/png_image.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "host/files/utf8_path.h"
#include "host/pictures/png_encoding.h"

namespace host {

RgbImage screenImage(const display::Framebuffer& framebuffer, const display::Palette& palette) {
    return RgbImage{display::kScreenWidth, display::kScreenHeight, display::renderRgb(framebuffer, palette)};
}

ContentWriter pngContents(const RgbImage& image) {
    return [&image](FileSink& sink) {
        // Eight bits in three channels make rows of width * 3 bytes, 1920 for a 640 pixel screen.
        const PngLayout layout{image.width, image.height, 8, PNG_COLOR_TYPE_RGB, {}};
        return encodePng(sink, layout, image.rgb.data(), static_cast<std::size_t>(image.width) * 3);
    };
}

Failed writePng(const std::string& path, const RgbImage& image) { return writeFile(path, pngContents(image)); }

Result<RgbImage> readPng(const std::string& path) {
    const auto cannotRead = [&path](const png_image& png) {
        return failureOf(path, png.message, "cannot read " + path + ": " + png.message);
    };
    // libpng would open the path in the system's code page: the file is opened here.
#ifdef _WIN32
    const std::unique_ptr<FILE, int (*)(FILE*)> file(::_wfopen(pathOfUtf8(path).c_str(), L"rb"), std::fclose);
#else
    const std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
#endif
    if (!file) {
        // errno is turned into text first, before the string building below can change it.
        const std::string reason = std::strerror(errno);
        return failureOf(path, reason, "cannot read " + path + ": " + reason);
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_stdio(&png, file.get())) return cannotRead(png);
    // libpng converts to this format whatever the file holds, and PNG_IMAGE_SIZE depends on it:
    // 640 x 350 needs 672000 bytes.
    png.format = PNG_FORMAT_RGB;
    RgbImage image;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    // The zeros matter: with no background given, libpng blends transparent pixels onto what the
    // buffer holds, here black.
    image.rgb.assign(PNG_IMAGE_SIZE(png), 0);
    if (!png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr)) {
        Failure failure = cannotRead(png);
        png_image_free(&png);
        return failure;
    }
    return image;
}

}  // namespace host

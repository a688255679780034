/*
 * Converts the framebuffer to RGB and moves such images to and from PNG files, reporting failure
 * as false with a text in error. writePng encodes into a .part file beside the target and renames
 * it only once it is complete, so a failed encoding leaves an earlier picture as it was. readPng
 * takes the size from the header, then has libpng fill the buffer.
 */
#include "host/png_image.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "display/palette.h"

namespace host {

RgbImage screenImage(const display::Framebuffer& framebuffer) {
    return RgbImage{display::kScreenWidth, display::kScreenHeight, display::renderRgb(framebuffer)};
}

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// With no handlers given, libpng prints its message and jumps to the setjmp below, so the caller
// learns only that encoding failed. The file stays open, for the caller to close.
bool writePngFile(std::FILE* file, const RgbImage& image) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y)
        png_write_row(png, image.rgb.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) * 3);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool writePng(const std::string& path, const RgbImage& image, std::string& error) {
    const std::string temp = path + ".part";
    std::FILE* file = std::fopen(temp.c_str(), "wb");
    if (!file) {
        error = std::strerror(errno);
        return false;
    }
    const bool written = writePngFile(file, image);
    // Closing writes out what stdio still buffers, so a full disk may show only here. It happens
    // on failure too, and before the rename.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        error = written ? std::strerror(errno) : "cannot encode the picture";
        std::remove(temp.c_str());
        return false;
    }
    std::error_code ec;
    // The temporary file is in the target's folder, so the rename need not cross file systems.
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        error = ec.message();
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

bool readPng(const std::string& path, RgbImage& image, std::string& error) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        error = png.message;
        return false;
    }
    png.format = PNG_FORMAT_RGB;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    // Sized for three bytes a pixel, which is why the format is set first. From here on image has
    // changed, even if the read then fails.
    image.rgb.assign(PNG_IMAGE_SIZE(png), 0);
    if (!png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr)) {
        error = png.message;
        png_image_free(&png);
        return false;
    }
    return true;
}

}  // namespace host

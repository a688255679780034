#include "host/pictures/png_image.h"

#include <png.h>

#include <optional>
#include <span>

#include "display/palette.h"
#include "host/files/atomic_file.h"

namespace host {

RgbImage screenImage(const display::Framebuffer& framebuffer, const display::Palette& palette) {
    return RgbImage{display::kScreenWidth, display::kScreenHeight, display::renderRgb(framebuffer, palette)};
}

namespace {

// libpng's output and errors go through the file sink: a failed write ends
// the picture with the operating system's reason.
void writeToSink(png_structp png, png_bytep data, png_size_t length) {
    auto* sink = static_cast<FileSink*>(png_get_io_ptr(png));
    if (!sink->write(std::as_bytes(std::span(data, length)))) png_error(png, sink->failure().c_str());
}

void flushNothing(png_structp) {}

[[noreturn]] void keepError(png_structp png, png_const_charp message) {
    *static_cast<std::string*>(png_get_error_ptr(png)) = message;
    png_longjmp(png, 1);
}

void keepWarning(png_structp, png_const_charp) {}

// Nothing when written, else libpng's reason.
std::optional<std::string> encodePng(FileSink& sink, const RgbImage& image) {
    std::string reason;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &reason, keepError, keepWarning);
    if (!png) return std::string("cannot start libpng");
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return reason.empty() ? std::string("cannot encode the picture") : reason;
    }
    png_set_write_fn(png, &sink, writeToSink, flushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y)
        png_write_row(png, image.rgb.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) * 3);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::nullopt;
}

}  // namespace

ContentWriter pngContents(const RgbImage& image) {
    return [&image](FileSink& sink) { return encodePng(sink, image); };
}

Failed writePng(const std::string& path, const RgbImage& image) { return writeFile(path, pngContents(image)); }

Result<RgbImage> readPng(const std::string& path) {
    const auto cannotRead = [&path](const png_image& png) {
        return failureOf(path, png.message, "cannot read " + path + ": " + png.message);
    };
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return cannotRead(png);
    png.format = PNG_FORMAT_RGB;
    RgbImage image;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.rgb.assign(PNG_IMAGE_SIZE(png), 0);
    if (!png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr)) {
        Failure failure = cannotRead(png);
        png_image_free(&png);
        return failure;
    }
    return image;
}

}  // namespace host

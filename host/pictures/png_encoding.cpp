/*
 * Streams packed pixel rows through libpng into a file sink and turns libpng's jumping errors into
 * a returned string. encodePng gives libpng two pointers, one to its reason string and one to the
 * sink, which the callbacks fetch back to keep a message or write bytes. A refused write goes from
 * writeToSink through png_error to keepError, which jumps back into encodePng, where both structs
 * are freed and the text is returned.
 */
#include "host/pictures/png_encoding.h"

#include <png.h>

#include <vector>

namespace host {

namespace {

void writeToSink(png_structp png, png_bytep data, png_size_t length) {
    auto* sink = static_cast<FileSink*>(png_get_io_ptr(png));
    if (!sink->write(std::as_bytes(std::span(data, length)))) png_error(png, sink->failure().c_str());
}

void flushNothing(png_structp) {}

// The message is copied out before the jump, because libpng must not be returned to after an
// error.
[[noreturn]] void keepError(png_structp png, png_const_charp message) {
    *static_cast<std::string*>(png_get_error_ptr(png)) = message;
    png_longjmp(png, 1);
}

void keepWarning(png_structp, png_const_charp) {}

std::vector<png_color> plteOf(std::span<const display::Rgb> colours) {
    std::vector<png_color> plte;
    plte.reserve(colours.size());
    for (const display::Rgb& c : colours) plte.push_back({c.r, c.g, c.b});
    return plte;
}

}  // namespace

std::optional<std::string> encodePng(FileSink& sink, const PngLayout& layout, const std::uint8_t* rows,
                                     std::size_t rowBytes) {
    std::string reason;
    // Made before the jump point, so that a longjmp leaves nothing to destroy.
    const std::vector<png_color> plte = plteOf(layout.colours);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &reason, keepError, keepWarning);
    if (!png) return std::string("cannot start libpng");
    png_infop info = png_create_info_struct(png);
    // A null info shares the jump's cleanup; the reason may then be empty, hence the fallback
    // text.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return reason.empty() ? std::string("cannot encode the picture") : reason;
    }
    png_set_write_fn(png, &sink, writeToSink, flushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(layout.width), static_cast<png_uint_32>(layout.height),
                 layout.bitDepth, layout.colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // The palette has to be set before png_write_info, which writes the chunks that precede the
    // pixels.
    if (!plte.empty()) png_set_PLTE(png, info, plte.data(), static_cast<int>(plte.size()));
    png_write_info(png, info);
    for (int y = 0; y < layout.height; ++y) png_write_row(png, rows + static_cast<std::size_t>(y) * rowBytes);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::nullopt;
}

}  // namespace host

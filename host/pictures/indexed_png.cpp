/*
 * Packs the framebuffer two pixels to a byte and hands the bytes to the PNG encoder as a palette
 * picture. The packing is done at once, while the encoding waits until the returned writer is
 * called with a sink.
 */
#include "host/pictures/indexed_png.h"

#include <png.h>

#include <cstddef>

#include "host/pictures/png_encoding.h"

namespace host {

namespace {

constexpr int kBitsPerPixel = 4;
constexpr int kPixelsPerByte = 8 / kBitsPerPixel;
constexpr std::uint8_t kColourBits = 0x0F;

// Rounds up, so an odd width still gets a byte for its last pixel: 640 gives 320 and 641 gives
// 321.
std::size_t rowBytesOf(int width) { return static_cast<std::size_t>((width + kPixelsPerByte - 1) / kPixelsPerByte); }

}  // namespace

IndexedImage screenIndexedImage(const display::Framebuffer& framebuffer, const display::Palette& palette) {
    IndexedImage image{display::kScreenWidth, display::kScreenHeight, {}, palette};
    image.packed.reserve(rowBytesOf(image.width) * static_cast<std::size_t>(image.height));
    // The screen's width is even: two pixels make each byte, rows included.
    static_assert(display::kScreenWidth % kPixelsPerByte == 0);
    // Colours 1 and 14 become 0x1E. The masks keep a larger value from spilling into its
    // neighbour's half of the byte.
    for (std::size_t i = 0; i + 1 < framebuffer.size(); i += kPixelsPerByte)
        image.packed.push_back(static_cast<std::uint8_t>(((framebuffer[i] & kColourBits) << kBitsPerPixel) |
                                                         (framebuffer[i + 1] & kColourBits)));
    return image;
}

ContentWriter indexedPngContents(const IndexedImage& image) {
    // Captures a reference and copies nothing, so a temporary image must not be passed here.
    return [&image](FileSink& sink) {
        const PngLayout layout{image.width, image.height, kBitsPerPixel, PNG_COLOR_TYPE_PALETTE, image.palette};
        return encodePng(sink, layout, image.packed.data(), rowBytesOf(image.width));
    };
}

}  // namespace host

// The 640 x 350 screen as a PNG of its sixteen colour numbers: a palette
// picture, four bits a pixel, the palette in force as its PLTE. Decoded, it
// is the same picture as the RGB one, at a sixth of the bytes to compress.
#pragma once

#include <cstdint>
#include <vector>

#include "display/display.h"
#include "display/palette.h"
#include "host/files/atomic_file.h"

namespace host {

struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> packed;  // two pixels a byte, the left one in the high four bits, row by row
    display::Palette palette{};
};

// The screen's colour numbers, packed, with `palette` to show them in.
IndexedImage screenIndexedImage(const display::Framebuffer& framebuffer, const display::Palette& palette);

// The image as a PNG, for writeFile; `image` must outlive the writer.
ContentWriter indexedPngContents(const IndexedImage& image);

}  // namespace host

// A palette picture of four bits a pixel as PNG bytes, made here in plain
// C++ (the report is made in the browser too, where there is no libpng): a
// zlib stream of one deflate block with the fixed codes and back-references
// found by hashing three bytes, which is small for a drawing of few colours
// and long runs.
#pragma once

#include <cstdint>
#include <vector>

#include "display/palette.h"

namespace host {

struct PalettePicture {
    int width = 0;  // even
    int height = 0;
    std::vector<std::uint8_t> pixels;  // a colour number 0 to 15 a pixel, row by row
    display::Palette palette{};
};

std::vector<std::uint8_t> palettePng(const PalettePicture& picture);

// The zlib stream of `bytes` (exposed for its tests).
std::vector<std::uint8_t> zlibStream(const std::vector<std::uint8_t>& bytes);

}  // namespace host

// The one way the pictures' PNGs are encoded with libpng, whatever their
// layout: the rows go to a file sink, and a failed write ends the picture
// with the operating system's reason.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "display/palette.h"
#include "host/files/atomic_file.h"

namespace host {

struct PngLayout {
    int width = 0;
    int height = 0;
    int bitDepth = 8;
    int colourType = 0;                     // PNG_COLOR_TYPE_*
    std::span<const display::Rgb> colours;  // the PLTE chunk of a palette picture, else empty
};

// Writes the PNG of `rows` (height rows of rowBytes each, packed as the
// layout says) into the sink; nothing when written, else libpng's reason.
std::optional<std::string> encodePng(FileSink& sink, const PngLayout& layout, const std::uint8_t* rows,
                                     std::size_t rowBytes);

}  // namespace host

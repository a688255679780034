// PNG files of the screen (libpng).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "display/display.h"
#include "display/palette.h"
#include "host/files/atomic_file.h"
#include "host/files/failure.h"

namespace host {

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // three bytes a pixel, row by row
};

// The 640 x 350 screen in `palette`.
RgbImage screenImage(const display::Framebuffer& framebuffer, const display::Palette& palette);

// The image as a PNG, for writeFile or writeNewFile (host/files/atomic_file.h);
// `image` must outlive the writer.
ContentWriter pngContents(const RgbImage& image);

// Writes the image through writeFile (host/files/atomic_file.h); a failure
// has the operating system's reason where a write failed, and leaves no
// temporary file.
Failed writePng(const std::string& path, const RgbImage& image);

// Reads an 8-bit RGB or RGBA PNG (for the picture tests); a failure has
// libpng's reason.
Result<RgbImage> readPng(const std::string& path);

}  // namespace host

// PNG files of the screen (libpng).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "display/display.h"

namespace host {

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // three bytes a pixel, row by row
};

RgbImage screenImage(const display::Framebuffer& framebuffer);

// Writes the image through writeFile (host/atomic_file.h); on failure returns
// false with the reason in `error` (the operating system's, where a write
// failed), and no temporary file is left.
bool writePng(const std::string& path, const RgbImage& image, std::string& error);

// Reads an 8-bit RGB or RGBA PNG (for the picture tests).
bool readPng(const std::string& path, RgbImage& image, std::string& error);

}  // namespace host

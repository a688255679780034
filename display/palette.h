// The standard 16 colours and the RGB picture of the framebuffer.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "display/display.h"

namespace display {

struct Rgb {
    std::uint8_t r, g, b;
};

// clang-format off
inline constexpr std::array<Rgb, 16> kPalette = {{
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
}};
// clang-format on

// 640 x 350 pixels, three bytes each, row by row.
inline std::vector<std::uint8_t> renderRgb(const Framebuffer& framebuffer) {
    std::vector<std::uint8_t> rgb;
    rgb.reserve(framebuffer.size() * 3);
    for (const std::uint8_t colour : framebuffer) {
        const Rgb& c = kPalette[colour & 15];
        rgb.insert(rgb.end(), {c.r, c.g, c.b});
    }
    return rgb;
}

}  // namespace display

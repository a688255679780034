// The 16 colours a colour number is shown in, and the RGB picture of the
// framebuffer. The program draws colour numbers only; the host picks the
// palette they are shown in.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "display/display.h"

namespace display {

struct Rgb {
    std::uint8_t r, g, b;
    bool operator==(const Rgb&) const = default;
};

using Palette = std::array<Rgb, 16>;

// The program's own colours, as the classroom monitor showed them.
// clang-format off
inline constexpr Palette kPalette = {{
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
}};
// clang-format on

// The same sixteen colours for a washed-out classroom projector, which
// turns black into a murky grey and drowns the dark colours in it: the
// background becomes white, the bright colours the program writes with
// become dark, and every text keeps a contrast of at least 4.5 : 1 against
// the colour behind it. Yellow and white must be black to stand 4.5 : 1 on
// the blue and green they are written on, which in turn must stand 4.5 : 1
// on the white: those two sit in the narrow band of luminance between.
// clang-format off
inline constexpr Palette kProjectorPalette = {{
    {0xFF, 0xFF, 0xFF},  //  0 black         -> white, the background
    {0x48, 0x70, 0xD8},  //  1 blue          -> middle blue, behind the menu's highlight
    {0x1C, 0x88, 0x20},  //  2 green         -> middle green, behind the table's cursor
    {0x00, 0x5F, 0x6B},  //  3 cyan          -> dark teal
    {0x9E, 0x12, 0x12},  //  4 red           -> dark red
    {0x80, 0x1C, 0x86},  //  5 magenta       -> dark purple
    {0x7A, 0x40, 0x08},  //  6 brown         -> dark brown
    {0x30, 0x30, 0x30},  //  7 light grey    -> dark grey, the plain text
    {0x66, 0x66, 0x66},  //  8 dark grey     -> middle grey
    {0x1E, 0x3C, 0xC8},  //  9 light blue    -> strong blue
    {0x15, 0x6B, 0x1F},  // 10 light green   -> dark green
    {0x00, 0x63, 0x7C},  // 11 light cyan    -> teal
    {0xB8, 0x10, 0x24},  // 12 light red     -> red
    {0x9A, 0x1E, 0x9E},  // 13 light magenta -> purple
    {0x00, 0x00, 0x00},  // 14 yellow        -> black, the menu's items and the table's numbers
    {0x00, 0x00, 0x00},  // 15 white         -> black, the brightest text
}};
// clang-format on

// 640 x 350 pixels, three bytes each, row by row, in `palette`.
inline std::vector<std::uint8_t> renderRgb(const Framebuffer& framebuffer, const Palette& palette) {
    std::vector<std::uint8_t> rgb;
    rgb.reserve(framebuffer.size() * 3);
    for (const std::uint8_t colour : framebuffer) {
        const Rgb& c = palette[colour & 15];
        rgb.insert(rgb.end(), {c.r, c.g, c.b});
    }
    return rgb;
}

}  // namespace display

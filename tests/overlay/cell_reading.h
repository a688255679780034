// Reading a composed picture back by its text cells: whether a cell holds a
// given glyph in given colours, pixel for pixel.
#pragma once

#include <string_view>

#include "display/display.h"
#include "display/font.h"
#include "host/overlay/overlay_drawing.h"

namespace overlay_testing {

inline bool cellShows(const display::Framebuffer& picture, int row, int column, char code,
                      host::overlay::CellColours colours) {
    const int glyph = static_cast<unsigned char>(code);
    for (int y = 0; y < display::kGlyphHeight; ++y)
        for (int x = 0; x < display::kGlyphWidth; ++x) {
            const int px = (column - 1) * display::kGlyphWidth + x, py = (row - 1) * display::kGlyphHeight + y;
            const int want = display::glyphPixel(glyph, x, y) ? colours.foreground : colours.background;
            if (picture[static_cast<std::size_t>(py * display::kScreenWidth + px)] != want) return false;
        }
    return true;
}

// Whether `text` (code page 866) stands from the cell at `row`, `column`.
inline bool cellsShow(const display::Framebuffer& picture, int row, int column, std::string_view text,
                      host::overlay::CellColours colours) {
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!cellShows(picture, row, column + static_cast<int>(i), text[i], colours)) return false;
    return true;
}

// Whether the cell's pixels are those of `picture`'s same cell.
inline bool cellUnchanged(const display::Framebuffer& composed, const display::Framebuffer& picture, int row,
                          int column) {
    for (int y = 0; y < display::kGlyphHeight; ++y)
        for (int x = 0; x < display::kGlyphWidth; ++x) {
            const auto i = static_cast<std::size_t>(((row - 1) * display::kGlyphHeight + y) * display::kScreenWidth +
                                                    (column - 1) * display::kGlyphWidth + x);
            if (composed[i] != picture[i]) return false;
        }
    return true;
}

}  // namespace overlay_testing

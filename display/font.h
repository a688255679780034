// The screen font: 8 x 14 pixel glyphs for the 256 codes of code page 866
// plus the extra plus-minus glyph (cell code kPlusMinusCell). Bit 7 of a row
// byte is the leftmost pixel. The glyph table is generated at build time from
// the console font.
#pragma once

#include <array>
#include <cstdint>

#include "display/cp866.h"

namespace display {

inline constexpr int kGlyphWidth = 8;
inline constexpr int kGlyphHeight = 14;

using Glyph = std::array<std::uint8_t, kGlyphHeight>;

extern const std::array<Glyph, kCellCodeCount> kFontGlyphs;

inline bool glyphPixel(int code, int x, int y) {
    return (kFontGlyphs[static_cast<std::size_t>(code)][static_cast<std::size_t>(y)] >> (7 - x)) & 1;
}

}  // namespace display

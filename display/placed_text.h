// Texts placed at cells of the 80 x 25 grid, written as tables: each is put
// there with moveCursor and printLine.
#pragma once

#include <span>
#include <string_view>

#include "display/display.h"

namespace display {

struct PlacedText {
    int row;
    int column;
    std::string_view text;
};

inline void printAt(Display& display, int row, int column, std::string_view text) {
    display.moveCursor(row, column);
    display.printLine(text);
}

inline void printTexts(Display& display, std::span<const PlacedText> texts) {
    for (const auto& t : texts) printAt(display, t.row, t.column, t.text);
}

// Whether the screen shows `text` (code page 866) from the given cell on, as
// charAt reads it back.
inline bool showsText(const Display& display, int row, int column, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i)
        if (display.charAt(row, column + static_cast<int>(i)) != static_cast<unsigned char>(text[i])) return false;
    return true;
}

}  // namespace display

// The chalk handwriting of the title picture: the date, the credits block
// and the "Лабораторная работа." line, each as dots on the blackboard.
//
// Points are in logical units (x 0..350 across, y 0..200 down, the same
// units the rest of the title picture is laid out in). One unit is about
// 1.8 pixels across and 1.75 down, so neighbouring dots of a stroke mostly
// leave a pixel free between them, the way chalk skips on the board.
//
// A group is plotted glyph by glyph, and each glyph's points in the order
// listed, which follows the hand stroke by stroke. Some dots are plotted
// twice where the chalk goes back over a stroke or closes a loop.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace title {

struct LogicalPoint {
    std::int16_t x;
    std::int16_t y;
};

// One glyph: a shape of dots, moved by `offset` where the hand writes a glyph
// it has written before.
struct LetteringGlyph {
    std::string_view name;  // the character drawn, e.g. "9", "м", "full stop", "line 2: Ш"
    std::span<const LogicalPoint> shape;
    LogicalPoint offset{0, 0};

    // The dots where they are plotted, in the order the chalk puts them down.
    std::vector<LogicalPoint> points() const {
        std::vector<LogicalPoint> placed;
        placed.reserve(shape.size());
        for (const LogicalPoint& p : shape)
            placed.push_back({static_cast<std::int16_t>(p.x + offset.x), static_cast<std::int16_t>(p.y + offset.y)});
        return placed;
    }
};

// "19 мая" over "1994 года.": 241 plots between (119,57) and (187,78).
std::span<const LetteringGlyph> dateLettering();

// The credits block, three lines one after another: 479 plots between
// (80,87) and (205,123). Every glyph's name starts with "line N: ".
std::span<const LetteringGlyph> creditsLettering();

// The glyphs of one line of the credits block (line 1, 2 or 3), a part of
// creditsLettering(); any other line number gives an empty span.
std::span<const LetteringGlyph> creditsLine(int line);

// "Лабораторная работа.": 287 plots between (70,90) and (227,96).
std::span<const LetteringGlyph> labWorkLettering();

}  // namespace title

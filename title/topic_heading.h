// The topic of the practical, printed in white on the board under the
// lab-work lettering, its black cell backgrounds turned board grey.
#pragma once

#include <array>
#include <string_view>

#include "display/shapes.h"
#include "program/program.h"

namespace title {

// One piece of the heading: printed at (row, column), or at the cursor when
// row is 0; a piece that ends a line is printed with printLine.
struct HeadingPiece {
    int row;
    int column;
    std::string_view text;
    bool endsLine;
};

extern const std::array<HeadingPiece, 6> kHeadingPieces;

// A seed for one letter's enclosed counter, with the cell and the letter
// (code page 866) it belongs to.
struct CounterPoint {
    float x, y;
    int row;
    int column;
    char letter;
};

extern const std::array<CounterPoint, 37> kCounterPoints;

inline constexpr display::Rect kHeadingFrame{53, 100, 260, 130};

// The steps of the heading, in the order showTopicHeading takes them.
void printTopicHeading(display::Display& display);
void fillLetterCounter(display::Display& display, const CounterPoint& point);
void greyHeadingBackground(display::Display& display);

void showTopicHeading(context::Program& program);

}  // namespace title

// What the pictures of the graphic description are made of: texts placed in
// cells, the explanation column, the shapes, the prompt and its wait.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "display/colours.h"
#include "display/placed_text.h"
#include "display/shapes.h"
#include "program/program.h"

namespace scenes {

namespace colour = display::colour;
using display::PlacedText;
using display::printAt;
using display::printTexts;

// The shapes of the pictures, drawn with display::draw; a shape listed without
// a colour takes the current foreground, which is white throughout.
using display::box;
using display::circle;
using display::draw;
using display::filledBox;
using display::line;
using display::Shape;

// One line of an explanation, which stands at the left edge.
struct ExplanationLine {
    int row;
    std::string_view text;
};

void printExplanation(display::Display& display, std::span<const ExplanationLine> lines);

// The scene's heading at row 1, column 5.
void printHeading(display::Display& display, std::string_view heading);

// "Нажмите пробел" at the cell given, then the wait for the space bar.
void promptAndWait(context::Program& program, int row, int column);
// The same prompt without the wait, for a screen that polls later.
void printPrompt(display::Display& display, int row, int column);
void waitForSpaceBar(context::Program& program);

}  // namespace scenes

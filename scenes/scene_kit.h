// What the pictures of the graphic description are made of: texts placed in
// cells, the explanation column, simple shapes listed as data, the prompt and
// its wait.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "program/program.h"
#include "display/colours.h"
#include "display/placed_text.h"

namespace scenes {

namespace colour = display::colour;
using display::PlacedText;
using display::printAt;
using display::printTexts;

// No colour given: the current foreground, which is white throughout.
inline constexpr std::optional<int> kForeground = std::nullopt;

// One line of an explanation, which stands at the left edge.
struct ExplanationLine {
    int row;
    std::string_view text;
};

// One drawing call. Circles use (x1, y1) as the centre and x2 as the radius.
struct Shape {
    enum class Kind { line, box, filledBox, circle };
    Kind kind;
    float x1, y1, x2, y2;
    std::optional<int> colour;
};

constexpr Shape line(float x1, float y1, float x2, float y2, std::optional<int> c = kForeground) {
    return {Shape::Kind::line, x1, y1, x2, y2, c};
}
constexpr Shape box(float x1, float y1, float x2, float y2, std::optional<int> c = kForeground) {
    return {Shape::Kind::box, x1, y1, x2, y2, c};
}
constexpr Shape filledBox(float x1, float y1, float x2, float y2, std::optional<int> c = kForeground) {
    return {Shape::Kind::filledBox, x1, y1, x2, y2, c};
}
constexpr Shape circle(float cx, float cy, float radius, std::optional<int> c = kForeground) {
    return {Shape::Kind::circle, cx, cy, radius, 0, c};
}

void printExplanation(display::Display& display, std::span<const ExplanationLine> lines);
void drawShape(display::Display& display, const Shape& shape);
void drawShapes(display::Display& display, std::span<const Shape> shapes);

// The scene's heading at row 1, column 5.
void printHeading(display::Display& display, std::string_view heading);

// "Нажмите пробел" at the cell given, then the wait for the space bar.
void promptAndWait(context::Program& program, int row, int column);
// The same prompt without the wait, for a screen that polls later.
void printPrompt(display::Display& display, int row, int column);
void waitForSpaceBar(context::Program& program);

}  // namespace scenes

// Pictures as data: each drawing call of a picture written as one Shape in a
// table, and one draw that makes the call. A shape without a colour takes the
// colour given to draw, or else the current foreground.
#pragma once

#include <optional>
#include <span>
#include <variant>

#include "display/display.h"

namespace display {

// A rectangle given by two opposite corners.
struct Rect {
    float x1, y1, x2, y2;
};

namespace shape {

struct Point {
    float x, y;
};
struct Line {
    float x1, y1, x2, y2;
};
struct Box {
    Rect rect;
};
struct FilledBox {
    Rect rect;
};
// A whole circle, or the arc from arc->start counter-clockwise to arc->end;
// no aspect: the screen's own.
struct Circle {
    float cx, cy, radius;
    std::optional<ArcAngles> arc;
    std::optional<float> aspect;
};
// Fills from the seed up to the border colour (no border: up to the fill's
// own colour).
struct FloodFill {
    float x, y;
    std::optional<int> border;
};

}  // namespace shape

struct Shape {
    std::variant<shape::Point, shape::Line, shape::Box, shape::FilledBox, shape::Circle, shape::FloodFill> form;
    std::optional<int> colour;
};

constexpr Shape point(float x, float y, std::optional<int> colour = {}) { return {shape::Point{x, y}, colour}; }
constexpr Shape line(float x1, float y1, float x2, float y2, std::optional<int> colour = {}) {
    return {shape::Line{x1, y1, x2, y2}, colour};
}
constexpr Shape box(const Rect& rect, std::optional<int> colour = {}) { return {shape::Box{rect}, colour}; }
constexpr Shape box(float x1, float y1, float x2, float y2, std::optional<int> colour = {}) {
    return box(Rect{x1, y1, x2, y2}, colour);
}
constexpr Shape filledBox(const Rect& rect, std::optional<int> colour = {}) { return {shape::FilledBox{rect}, colour}; }
constexpr Shape filledBox(float x1, float y1, float x2, float y2, std::optional<int> colour = {}) {
    return filledBox(Rect{x1, y1, x2, y2}, colour);
}
constexpr Shape circle(float cx, float cy, float radius, std::optional<int> colour = {}) {
    return {shape::Circle{cx, cy, radius, {}, {}}, colour};
}
constexpr Shape arc(float cx, float cy, float radius, ArcAngles angles, std::optional<int> colour = {},
                    std::optional<float> aspect = {}) {
    return {shape::Circle{cx, cy, radius, angles, aspect}, colour};
}
constexpr Shape floodFill(float x, float y, std::optional<int> colour = {}, std::optional<int> border = {}) {
    return {shape::FloodFill{x, y, border}, colour};
}

// Makes the shape's one drawing call; `colour` stands in for a shape listed
// without one.
void draw(Display& display, const Shape& shape, std::optional<int> colour = {});
void draw(Display& display, std::span<const Shape> shapes, std::optional<int> colour = {});

}  // namespace display

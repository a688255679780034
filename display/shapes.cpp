/*
 * Turns a Shape from a table into the one Display call it stands for, through a visitor with one
 * overload for each form, so that a form added to the variant does not compile until it gets an
 * overload here.
 */
#include "display/shapes.h"

namespace display {

namespace {

struct ShapeDrawer {
    Display& display;
    std::optional<int> colour;

    void operator()(const shape::Point& p) const { display.plot(p.x, p.y, colour); }
    void operator()(const shape::Line& l) const { display.drawLine(l.x1, l.y1, l.x2, l.y2, colour); }
    void operator()(const shape::Box& b) const { display.drawBox(b.rect.x1, b.rect.y1, b.rect.x2, b.rect.y2, colour); }
    void operator()(const shape::FilledBox& b) const {
        display.fillBox(b.rect.x1, b.rect.y1, b.rect.x2, b.rect.y2, colour);
    }
    void operator()(const shape::Circle& c) const { display.drawCircle(c.cx, c.cy, c.radius, colour, c.arc, c.aspect); }
    void operator()(const shape::FloodFill& f) const {
        // The border stays optional, but the fill colour must be settled here, at the moment of
        // drawing.
        display.floodFill(f.x, f.y, colour.value_or(display.foreground()), f.border);
    }
};

}  // namespace

void draw(Display& display, const Shape& shape, std::optional<int> colour) {
    // The shape's own colour wins: listed with 4 and drawn with 2, it comes out in 4.
    std::visit(ShapeDrawer{display, shape.colour ? shape.colour : colour}, shape.form);
}

void draw(Display& display, std::span<const Shape> shapes, std::optional<int> colour) {
    for (const Shape& shape : shapes) draw(display, shape, colour);
}

}  // namespace display

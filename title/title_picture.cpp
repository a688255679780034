// The title picture, drawn group by group in the order the pupil sees it
// build up: board, sponge, chalk, instrument panel, date, protractor, credits.
#include "title/title_picture.h"

#include <array>
#include <cmath>

#include "display/colours.h"
#include "display/shapes.h"

namespace title {

namespace {

namespace colour = display::colour;
using display::arc;
using display::box;
using display::circle;
using display::filledBox;
using display::floodFill;
using display::line;
using display::point;
using display::Shape;

// --- the board: grey in a light grey frame, its two hangers, the ledge ---
constexpr display::Rect kBoard{50, 50, 270, 150};
// clang-format off
constexpr auto kBoardShapes = std::to_array<Shape>({
    filledBox(kBoard, colour::darkGrey),
    box(kBoard, colour::lightGrey),
    box(70, 50, 73, 47),    // left hanger
    box(250, 50, 247, 47),  // right hanger
    filledBox(45, 151, 275, 153, colour::lightGrey),  // chalk ledge
});
// clang-format on

// --- the sponge and the chalk on the ledge ---
struct DotScatter {
    float left, top;      // the first column and row a dot can take
    float width, height;  // how many columns and rows it can take
    int count;
};
constexpr DotScatter kSpongeDots{80, 140, 25, 9, 50};
// clang-format off
constexpr auto kChalkShapes = std::to_array<Shape>({
    filledBox(110, 149, 120, 147),
    point(120, 147, colour::brown),  // its end
});
// clang-format on

// --- the instrument panel at the left screen edge ---
constexpr auto kInstrumentPanel = std::to_array<Shape>({
    filledBox(0, 50, 47, 96, colour::lightGrey),
    box(5, 53, 21, 65, colour::black),   // meter cases: upper left
    box(27, 53, 43, 65, colour::black),  // upper right
    box(27, 67, 43, 79, colour::black),  // lower right
    box(5, 67, 21, 79, colour::black),   // lower left
    circle(24, 57, 1, colour::black),    // the lamp
    point(24, 57, colour::lightRed),
    filledBox(27, 76, 43, 79, colour::black),  // the meters' base strips
    filledBox(27, 62, 43, 65, colour::black),
    filledBox(5, 62, 21, 65, colour::black),
    filledBox(5, 76, 21, 79, colour::black),
    circle(36, 86, 1.5f, colour::black),  // knobs and terminals
    circle(12, 86, 1.5f, colour::black),
    circle(24, 90, 2.5f, colour::black),
    circle(24, 90, 1.5f, colour::black),
    circle(6, 94, 1, colour::black),
    circle(36, 94, 1, colour::black),
    circle(41, 94, 1, colour::black),
    line(27, 88, 29, 87, colour::black),  // the middle knob's pointer
    line(36, 76, 30, 71, colour::black),  // lower right needle
    line(13, 76, 7, 71, colour::black),   // lower left needle
    line(36, 62, 40, 56, colour::black),  // upper right needle
    line(34, 59, 36, 56, colour::black),  // right stroke of the V
    line(15, 63, 7, 56, colour::black),   // upper left needle
    line(34, 59, 31, 56, colour::black),  // left stroke of the V
});

// --- the protractor under the board: a tilted half ring. Two arcs closed by
// their straight edges make the outline of the band, which is then filled
// grey. ---
// clang-format off
constexpr auto kProtractor = std::to_array<Shape>({
    arc(120, 170, 12, {4.5f, 0.57f}),  // inner arc
    arc(120, 170, 18, {4.1f, 1.0f}),   // outer arc
    line(110, 181, 129, 159),          // outer edge
    line(117, 179, 129, 165),          // inner edge
    floodFill(129, 163, colour::darkGrey, colour::white),
    circle(129, 165, 1, colour::white),  // the ring
});
// clang-format on

// Each dot takes its row from one random value and then its column from the
// next.
void speckleSponge(context::Program& program) {
    auto& display = program.display();
    auto& pass = program.state.stepValue;
    for (pass = 1; pass <= static_cast<float>(kSpongeDots.count); pass += 1) {
        const double rowDraw = program.machine.random.next();
        const auto y = static_cast<float>(kSpongeDots.top + std::floor(kSpongeDots.height * rowDraw));
        const double columnDraw = program.machine.random.next();
        const auto x = static_cast<float>(kSpongeDots.left + std::floor(kSpongeDots.width * columnDraw));
        display.plot(x, y, colour::darkGrey);
    }
}

void drawSponge(context::Program& program) {
    display::draw(program.display(), filledBox(kSpongeBox, colour::yellow));
    speckleSponge(program);
}

}  // namespace

void plotLettering(display::Display& display, std::span<const LetteringGlyph> glyphs, std::optional<int> colour) {
    for (const auto& glyph : glyphs)
        for (const auto& point : glyph.points()) display.plot(point.x, point.y, colour);
}

void drawTitlePicture(context::Program& program) {
    auto& display = program.display();
    display::draw(display, kBoardShapes);
    drawSponge(program);
    display::draw(display, kChalkShapes);
    display::draw(display, kInstrumentPanel);
    plotLettering(display, dateLettering(), colour::white);
    display::draw(display, kProtractor);
    plotLettering(display, creditsLettering(), colour::white);
}

void drawLabWorkLettering(display::Display& display) { plotLettering(display, labWorkLettering()); }

}  // namespace title

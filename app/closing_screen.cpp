// The closing picture: E, N and D as solid light grey block letters.
#include "app/closing_screen.h"

#include <array>

#include "display/colours.h"
#include "display/rounding.h"
#include "display/shapes.h"

namespace app {

namespace {

using display::arc;
using display::floodFill;
using display::line;
using display::Shape;

// Each letter is its outline and a fill from inside it, all in the colour
// the closing screen draws with.
constexpr auto kLetterE = std::to_array<Shape>({
    line(100, 50, 200, 50),
    line(100, 200, 200, 200),
    line(100, 200, 100, 50),
    line(130, 180, 200, 180),
    line(130, 180, 130, 140),
    line(130, 140, 200, 140),
    line(200, 200, 200, 180),
    line(200, 120, 200, 140),
    line(200, 120, 130, 120),
    line(130, 70, 130, 120),
    line(130, 70, 200, 70),
    line(200, 50, 200, 70),
    floodFill(198, 198),
});

constexpr auto kLetterN = std::to_array<Shape>({
    line(240, 200, 275, 200),
    line(240, 200, 240, 50),
    line(240, 50, 275, 50),
    line(275, 90, 275, 200),
    line(380, 200, 345, 200),
    line(380, 200, 380, 50),
    line(345, 50, 380, 50),
    line(345, 50, 345, 160),
    line(275, 50, 345, 160),
    line(275, 90, 345, 200),
    floodFill(250, 190),
});

// The D: its back, two strokes and the right halves of two squashed circles.
constexpr display::ArcAngles kRightHalf{4.71f, 1.57f};
constexpr float kBowAspect = 0.565f;
constexpr auto kLetterD = std::to_array<Shape>({
    line(420, 200, 420, 50),                         // the back
    line(420, 200, 460, 200),                        // bottom stroke
    line(420, 50, 460, 50),                          // top stroke
    arc(460, 125, 130, kRightHalf, {}, kBowAspect),  // outer bow
    arc(455, 125, 89, kRightHalf, {}, kBowAspect),   // inner bow
    line(455, 75, 455, 174),                         // inner back
    floodFill(450, 125),
});

}  // namespace

void runClosingScreen(context::Program& program) {
    auto& display = program.display();
    display.setGraphicsMode();
    program.state.closingColour = display::colour::lightGrey;
    const int colour = display::toWhole(program.state.closingColour);
    display::draw(display, kLetterE, colour);
    display::draw(display, kLetterN, colour);
    display::draw(display, kLetterD, colour);
    // No prompt and no wait: the program ends here.
}

}  // namespace app

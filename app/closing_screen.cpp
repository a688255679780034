// The closing picture: E, N and D as solid light grey block letters.
#include "app/closing_screen.h"

#include <array>

#include "display/rounding.h"

namespace app {

namespace {

struct Stroke {
    float x1, y1, x2, y2;
};

constexpr std::array<Stroke, 12> kLetterE = {{
    {100, 50, 200, 50},
    {100, 200, 200, 200},
    {100, 200, 100, 50},
    {130, 180, 200, 180},
    {130, 180, 130, 140},
    {130, 140, 200, 140},
    {200, 200, 200, 180},
    {200, 120, 200, 140},
    {200, 120, 130, 120},
    {130, 70, 130, 120},
    {130, 70, 200, 70},
    {200, 50, 200, 70},
}};

constexpr std::array<Stroke, 10> kLetterN = {{
    {240, 200, 275, 200},
    {240, 200, 240, 50},
    {240, 50, 275, 50},
    {275, 90, 275, 200},
    {380, 200, 345, 200},
    {380, 200, 380, 50},
    {345, 50, 380, 50},
    {345, 50, 345, 160},
    {275, 50, 345, 160},
    {275, 90, 345, 200},
}};

constexpr std::array<Stroke, 3> kLetterDStrokes = {{
    {420, 200, 420, 50},  // the back
    {420, 200, 460, 200},  // bottom stroke
    {420, 50, 460, 50},  // top stroke
}};

struct Bow {
    float cx, cy, radius;
};

constexpr Bow kOuterBow{460, 125, 130};
constexpr Bow kInnerBow{455, 125, 89};
constexpr display::ArcAngles kRightHalf{4.71f, 1.57f};
constexpr float kBowAspect = 0.565f;
constexpr Stroke kInnerBack{455, 75, 455, 174};

template <std::size_t N>
void drawStrokes(display::Display& display, const std::array<Stroke, N>& strokes, int colour) {
    for (const auto& s : strokes) display.drawLine(s.x1, s.y1, s.x2, s.y2, colour);
}

void drawBow(display::Display& display, const Bow& bow, int colour) {
    display.drawCircle(bow.cx, bow.cy, bow.radius, colour, kRightHalf, kBowAspect);
}

}  // namespace

void runClosingScreen(context::Program& program) {
    auto& display = program.display();
    display.setGraphicsMode();
    program.state.closingColour = 7;
    const int colour = display::toWhole(program.state.closingColour);

    drawStrokes(display, kLetterE, colour);
    display.floodFill(198, 198, colour);

    drawStrokes(display, kLetterN, colour);
    display.floodFill(250, 190, colour);

    drawStrokes(display, kLetterDStrokes, colour);
    drawBow(display, kOuterBow, colour);
    drawBow(display, kInnerBow, colour);
    display.drawLine(kInnerBack.x1, kInnerBack.y1, kInnerBack.x2, kInnerBack.y2, colour);
    display.floodFill(450, 125, colour);
    // No prompt and no wait: the program ends here.
}

}  // namespace app

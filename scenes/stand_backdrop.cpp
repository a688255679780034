#include "scenes/stand_backdrop.h"

#include <array>

#include "display/cp866.h"
#include "display/rounding.h"
#include "scenes/scene_kit.h"

namespace scenes {

using namespace display::literals;

namespace {

constexpr Shape kHeadingUnderline = line(15, 18, 150, 18);
constexpr Shape kBenchTop = line(1, 300, 600, 300);

constexpr auto kStand = std::to_array<Shape>({
    filledBox(200, 299, 550, 283, colour::darkGrey),  // foot on the bench
    filledBox(490, 283, 503, 30, colour::darkGrey),   // upright rod
    filledBox(513, 40, 230, 50, colour::darkGrey),    // arm
    filledBox(230, 60, 380, 50, colour::darkGrey),    // clamp under the arm's left part
});

// The ruler: a short piece above the arm and the main piece below the clamp,
// in the ruler's colour.
constexpr auto kRulerPieces = std::to_array<Shape>({
    box(250, 30, 280, 40),
    box(250, 60, 280, 250),
});

// Ticks run from the ruler's right edge (x 280) to the left, every `step`
// rows from `first` while the row stays within `last`.
struct TickRun {
    float first, step, last, leftEnd;
};
constexpr float kRulerRightEdge = 280;
constexpr auto kTickRuns = std::to_array<TickRun>({
    {30, 3, 40, 277},    // small ticks on the top piece (4)
    {60, 3, 250, 277},   // small ticks on the main piece (64)
    {60, 15, 250, 270},  // long ticks, one a unit (13)
});

// The "10" is printed in the grid at row 14, column 33 and moved from there
// to unit 10 (y 195), where no cell lies.
constexpr int kTenRow = 14;
constexpr int kTenColumn = 33;
constexpr display::Rect kTenCaptured{257, 182, 272, 193};
constexpr float kTenLeft = 253;
constexpr float kTenTop = 189;

void drawBenchHatching(context::Program& program) {
    auto& display = program.display();
    float& x = program.state.stepValue;
    for (x = 1; x <= 600; x += 5) display.drawLine(x, 300, x - 5, 305);
}

void drawTicks(context::Program& program, const TickRun& run, int c) {
    float& y = program.state.stepValue;
    for (y = run.first; y <= run.last; y += run.step) program.display().drawLine(kRulerRightEdge, y, run.leftEnd, y, c);
}

void moveTenToUnitTen(context::Program& program) {
    auto& display = program.display();
    auto& block = program.state.scenes.labelBlock;
    display.captureBlock(kTenCaptured.x1, kTenCaptured.y1, kTenCaptured.x2, kTenCaptured.y2, block);
    printAt(display, kTenRow, kTenColumn, "  "_cp);
    display.putBlock(kTenLeft, kTenTop, block);
}

}  // namespace

void drawStandBackdrop(context::Program& program) {
    auto& display = program.display();
    draw(display, kHeadingUnderline);
    draw(display, kBenchTop);
    drawBenchHatching(program);
    draw(display, kStand);
    drawRuler(program);
}

void drawRuler(context::Program& program) {
    auto& display = program.display();
    const int c = display::toWhole(program.state.scenes.rulerColour);

    draw(display, kRulerPieces, c);
    for (const auto& run : kTickRuns) drawTicks(program, run, c);

    display.setColors(c, 0);
    printAt(display, 9, 33, "5"_cp);
    display.setColors(c, 0);
    printAt(display, kTenRow, kTenColumn, "10"_cp);
    moveTenToUnitTen(program);
    display.setColors(colour::white, 0);
}

}  // namespace scenes

// The frame as the triangle ABC with the formula of its perimeter.
#include <array>

#include "display/cp866.h"
#include "scenes/scene_kit.h"
#include "scenes/scenes.h"

namespace scenes {

using namespace display::literals;

namespace {

struct Point {
    float x, y;
};
constexpr Point kA{83, 130};
constexpr Point kB{300, 100};
constexpr Point kC{235, 234};

constexpr auto kVertexLetters = std::to_array<PlacedText>({
    {10, 10, "A"_cp},  // left of A
    {7, 40, "B"_cp},   // above and right of B
    {18, 31, "C"_cp},  // below and right of C
});

constexpr auto kSides = std::to_array<Shape>({
    line(kA.x, kA.y, kC.x, kC.y, colour::brown),
    line(kA.x, kA.y, kB.x, kB.y, colour::brown),
    line(kC.x, kC.y, kB.x, kB.y, colour::brown),
});

}  // namespace

void scenePerimeter(context::Program& program) {
    auto& display = program.display();
    display.clearScreen();
    printHeading(display, "Определение L (Периметра каркасика)"_cp);
    display.drawLine(15, 18, 323, 18);  // the underline of the longer heading
    printTexts(display, kVertexLetters);
    draw(display, kSides);
    printAt(display, 7, 50, "L=AB+BC+AC"_cp);
    printAt(display, 10, 40, "<────────Каркасик"_cp);
    promptAndWait(program, 20, 10);
}

}  // namespace scenes

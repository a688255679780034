// The stretch of the band while the thread pulls the frame off the water.
#include <array>

#include "display/cp866.h"
#include "scenes/scene_kit.h"
#include "scenes/scenes.h"
#include "scenes/stand_backdrop.h"

namespace scenes {

using namespace display::literals;

namespace {

constexpr std::string_view kHeading = "Определение ⌂X"_cp;

// The band with its two loops.
// clang-format off
constexpr auto kBand = std::to_array<Shape>({
    line(360, 120, 360, 200, colour::brown),
    circle(360, 120, 2, colour::brown),  // upper loop, on the thread
    circle(360, 200, 2, colour::brown),  // lower loop, on the frame's hanger
});

// The open vessel with the water, the thread, and the frame resting on the water.
constexpr auto kVesselThreadAndFrame = std::to_array<Shape>({
    box(300, 250, 420, 283),
    line(300, 250, 420, 250, colour::black),  // the vessel is open at the top
    filledBox(301, 260, 419, 282, colour::blue),  // water, surface at y 260
    line(360, 40, 360, 120),  // thread, from the arm's top edge
    line(360, 200, 360, 220),  // hanger
    filledBox(320, 258, 400, 261, colour::lightGrey),  // frame's bar, dipped into the water
    line(360, 220, 320, 258),  // frame's wires from the apex
    line(360, 220, 400, 258),
    line(360, 220, 361, 258),
    circle(360, 220, 2),  // frame's ring
});
// clang-format on

constexpr auto kApparatusLabels = std::to_array<PlacedText>({
    {11, 47, "<──────Pезинка"_cp},
    {8, 47, "<───────Нитка"_cp},
    {19, 13, "Eмкость с водой────────>"_cp},
    {20, 13, "и каркасик"_cp},
});

constexpr auto kExplanation = std::to_array<ExplanationLine>({
    {5, "Для определения ⌂X"_cp},
    {6, "необxодимо опyстить"_cp},
    {7, "проволочный каркасик"_cp},
    {8, "в емкость с водой"_cp},
    {9, "и засечь начальное"_cp},
    {10, "положение верxнего"_cp},
    {11, "yзелка резинки.Далее"_cp},
    {12, "пyтем перемещения"_cp},
    {13, "нитки вверx растя-"_cp},
    {14, "гиваем резинкy и"_cp},
    {15, "засекаем ⌂X"_cp},
});

constexpr int kStatusRow = 17;

// The upper loop rises from y 120 to 70, one row a step.
constexpr float kPullFirstRow = 120;
constexpr float kPullLastRow = 70;

// The frame torn off: first erased on the water, the water made whole ...
// clang-format off
constexpr auto kFrameOnWaterErased = std::to_array<Shape>({
    line(360, 200, 360, 220, colour::black),  // hanger
    filledBox(320, 258, 400, 261, colour::black),  // bar
    line(360, 220, 320, 258, colour::black),  // wires
    line(360, 220, 400, 258, colour::black),
    line(360, 220, 361, 258, colour::black),
    circle(360, 220, 2, colour::black),  // ring
    filledBox(301, 260, 419, 282, colour::blue),  // the water, whole again
    circle(360, 200, 2, colour::black),  // the band's old lower loop
});

// ... then drawn 50 pixels higher.
constexpr auto kFrameTornOff = std::to_array<Shape>({
    line(360, 150, 360, 170),  // hanger
    filledBox(320, 208, 400, 211, colour::lightGrey),  // bar
    line(360, 170, 320, 208),  // wires
    line(360, 170, 400, 208),
    line(360, 170, 361, 208),
    circle(360, 150, 2, colour::brown),  // the band's new lower loop
    circle(360, 170, 2),  // ring
});
// clang-format on

constexpr auto kMarker = std::to_array<Shape>({
    line(285, 70, 400, 70),    // extension line at the loop's final level
    line(285, 120, 400, 120),  // extension line at the loop's first level
    line(395, 75, 395, 115),   // shaft
    line(395, 75, 398, 78),    // upper arrowhead
    line(395, 75, 392, 78),
    line(395, 115, 398, 112),  // lower arrowhead
    line(395, 115, 392, 112),
});
constexpr PlacedText kMarkerLabel{7, 50, "⌂X"_cp};

void drawApparatus(context::Program& program) {
    auto& display = program.display();
    drawStandBackdrop(program);
    draw(display, kBand);
    draw(display, kVesselThreadAndFrame);
    printHeading(display, kHeading);
}

// One step: the thread's end and the band's top rise a row, the upper loop
// flashes at its new place.
void pullUpTo(context::Program& program, float k) {
    auto& display = program.display();
    display.plot(360, k - 81, colour::white);  // above the screen from k = 80 on
    display.plot(360, k + 3, colour::brown);
    display.drawCircle(360, k, 2, colour::brown);
    display.drawCircle(360, k, 2, colour::black);
    program.busyDelay(300);
}

}  // namespace

void sceneDeltaX(context::Program& program) {
    auto& display = program.display();
    float& k = program.state.stepValue;

    // Picture 4: the apparatus with the vessel and the frame. The prompt is
    // up before the picture is complete.
    display.clearScreen();
    drawStandBackdrop(program);
    draw(display, kBand);
    printAt(display, 10, 13, "Линейка──────────>"_cp);
    printPrompt(display, 23, 33);
    draw(display, kVesselThreadAndFrame);
    printHeading(display, kHeading);
    printTexts(display, kApparatusLabels);
    waitForSpaceBar(program);

    // Picture 5: the explanation.
    display.clearScreen();
    drawApparatus(program);
    printExplanation(display, kExplanation);
    promptAndWait(program, kStatusRow, 1);

    // Picture 6: the thread is pulled; the water holds the frame, then lets go.
    printAt(display, kStatusRow, 1, "Tянем ниткy     "_cp);
    for (k = kPullFirstRow; k >= kPullLastRow; k -= 1) pullUpTo(program, k);
    display.drawCircle(360, k, 2, colour::brown);  // the upper loop at rest, y 69
    draw(display, kFrameOnWaterErased);
    draw(display, kFrameTornOff);
    program.busyDelay(4000);
    draw(display, kMarker);
    printAt(display, kMarkerLabel.row, kMarkerLabel.column, kMarkerLabel.text);
    promptAndWait(program, 20, 10);
}

}  // namespace scenes

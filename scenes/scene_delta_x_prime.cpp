// The stretch of the band under a weight of known mass.
#include <array>

#include "display/cp866.h"
#include "scenes/scene_kit.h"
#include "scenes/scenes.h"
#include "scenes/stand_backdrop.h"

namespace scenes {

using namespace display::literals;

namespace {

constexpr std::string_view kHeading = "Определение ⌂X'"_cp;

// The band hangs from the clamp beside the ruler, with a loop at its end.
constexpr auto kBand = std::to_array<Shape>({
    line(330, 60, 330, 170, colour::brown),
    circle(330, 170, 2, colour::brown),
});

constexpr auto kApparatusLabels = std::to_array<PlacedText>({
    {10, 15, "Линейка────────>"_cp},
    {8, 43, "<───────Pезинка"_cp},
    {19, 47, "Штатив───────>"_cp},
});

constexpr auto kExplanation = std::to_array<ExplanationLine>({
    {6, "Для определения ⌂X'"_cp},
    {7, "подвесим грyз изве-"_cp},
    {8, "стной массы и засе-"_cp},
    {9, "чем ⌂X'"_cp},
});

constexpr int kStatusRow = 11;

constexpr Shape kWeightHung = filledBox(320, 170, 340, 190, colour::lightBlue);

// The weight's bottom edge goes down to this row, one row a step.
constexpr float kDescentFirstRow = 190;
constexpr float kDescentLastRow = 250;

// The marker's rows are counted up from the row the descent stops at
// (stepValue, 251): 231, 169, 227, 221, 174 and 180.
struct MarkerLine {
    float x1, up1, x2, up2;
};
constexpr auto kMarker = std::to_array<MarkerLine>({
    {290, 20, 400, 20},  // extension line on the weight's final top edge
    {290, 82, 400, 82},  // extension line above the weight's first top edge
    {395, 24, 395, 77},  // shaft
    {395, 24, 390, 30},  // lower arrowhead
    {395, 24, 400, 30},
    {395, 77, 390, 71},  // upper arrowhead
    {395, 77, 400, 71},
});
constexpr PlacedText kMarkerLabel{15, 49, "⌂X'"_cp};

void drawApparatus(context::Program& program) {
    auto& display = program.display();
    printHeading(display, kHeading);
    drawStandBackdrop(program);
    draw(display, kBand);
}

// One step: the weight moves down a row and the band follows it with its hook.
void lowerWeightTo(display::Display& display, float y) {
    display.drawLine(320, y, 340, y, colour::lightBlue);        // new bottom row
    display.drawLine(320, y - 20, 340, y - 20, colour::black);  // old top row
    display.drawLine(328, y - 21, 332, y - 21, colour::brown);  // the hook above it
    display.drawLine(328, y - 22, 329, y - 22, colour::black);  // last step's hook cut back
    display.drawLine(331, y - 22, 333, y - 22, colour::black);  // to the band's pixel
}

void drawStretchMarker(context::Program& program) {
    auto& display = program.display();
    const float rest = program.state.stepValue;
    for (const auto& m : kMarker) display.drawLine(m.x1, rest - m.up1, m.x2, rest - m.up2);
    printAt(display, kMarkerLabel.row, kMarkerLabel.column, kMarkerLabel.text);
}

}  // namespace

void sceneDeltaXPrime(context::Program& program) {
    auto& display = program.display();
    float& y = program.state.stepValue;

    // Picture 1: the apparatus with its labels.
    drawApparatus(program);
    printTexts(display, kApparatusLabels);
    promptAndWait(program, 20, 10);

    // Picture 2: the explanation.
    display.clearScreen();
    drawApparatus(program);
    printExplanation(display, kExplanation);
    promptAndWait(program, kStatusRow, 1);

    // Picture 3: the weight is hung and sinks while the band stretches.
    draw(display, kWeightHung);
    printAt(display, kStatusRow, 1, "Pезинка растягивается"_cp);
    for (y = kDescentFirstRow; y <= kDescentLastRow; y += 1) {
        program.busyDelay(100);
        lowerWeightTo(display, y);
    }
    drawStretchMarker(program);
    promptAndWait(program, 20, 4);
}

}  // namespace scenes

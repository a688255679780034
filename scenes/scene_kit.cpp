/*
 * Prints the scenes' texts at their cells and holds a picture until the space bar is pressed.
 */
#include "scenes/scene_kit.h"

#include "display/cp866.h"

namespace scenes {

using namespace display::literals;

void printExplanation(display::Display& display, std::span<const ExplanationLine> lines) {
    for (const auto& l : lines) printAt(display, l.row, 1, l.text);
}

void printHeading(display::Display& display, std::string_view heading) { printAt(display, 1, 5, heading); }

void printPrompt(display::Display& display, int row, int column) { printAt(display, row, column, "Нажмите пробел"_cp); }

void waitForSpaceBar(context::Program& program) { display::waitForSpace(program.keyboard()); }

// The prompt goes up before the wait begins; sceneDeltaX calls the two halves apart to finish its
// picture in between.
void promptAndWait(context::Program& program, int row, int column) {
    printPrompt(program.display(), row, column);
    waitForSpaceBar(program);
}

}  // namespace scenes

/*
 * Enters graphics mode and plays the scenes in order.
 */
#include "scenes/graphic_description.h"

#include "scenes/scene_kit.h"
#include "scenes/scenes.h"

namespace scenes {

void runGraphicDescription(context::Program& program) {
    auto& display = program.display();
    display.setGraphicsMode();
    // The first scene draws without clearing the screen itself.
    display.clearScreen();
    // drawRuler reads this; a reset leaves it 0.
    program.state.scenes.rulerColour = colour::lightCyan;

    sceneDeltaXPrime(program);
    sceneDeltaX(program);
    scenePerimeter(program);
}

}  // namespace scenes

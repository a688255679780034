#include "scenes/graphic_description.h"

#include "scenes/scenes.h"

namespace scenes {

void runGraphicDescription(app::Program& program) {
    auto& display = program.display();
    display.setGraphicsMode();
    display.clearScreen();
    program.state.scenes.rulerColour = 11;

    sceneDeltaXPrime(program);
    sceneDeltaX(program);
    scenePerimeter(program);

    app::resetProgramState(program);
}

}  // namespace scenes

// The start of the program and the loop of the main menu.
#include "app/main_menu.h"
#include "app/run_program.h"
#include "display/colours.h"
#include "title/title_sequence.h"

namespace app {

namespace colour = display::colour;

namespace {

void startUp(context::Program& program) {
    auto& display = program.display();
    display.setGraphicsMode();
    display.setLogicalWindow(0, 0, 350, 200);
    display.setColors(colour::white, colour::black);
    title::runTitleSequence(program);
}

void runFromStartUp(display::Machine& machine, context::OutcomeListener* outcomes) {
    context::Program program(machine, outcomes);
    startUp(program);
    // Every item ends by coming back here, and the menu starts afresh.
    while (runMenuItem(program, runMainMenu(program))) {
    }
}

}  // namespace

display::ExitStatus runProgram(display::Machine& machine, display::KeySource& keys, display::PacingListener* pacing,
                               context::OutcomeListener* outcomes) {
    const display::BackEndConnection connection(machine, keys, pacing);
    try {
        runFromStartUp(machine, outcomes);
        return display::ExitStatus::ended;
    } catch (const display::ProgramStop& stop) {
        return stop.status;
    }
}

}  // namespace app

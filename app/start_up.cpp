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

// Attaches the program to the back-end's pointing for as long as it runs.
class PointingAttachment {
public:
    PointingAttachment(Pointing* pointing, const context::Program& program) : pointing_(pointing) {
        if (pointing_) pointing_->attach(&program);
    }
    ~PointingAttachment() {
        if (pointing_) pointing_->attach(nullptr);
    }
    PointingAttachment(const PointingAttachment&) = delete;
    PointingAttachment& operator=(const PointingAttachment&) = delete;

private:
    Pointing* pointing_;
};

void runFromStartUp(display::Machine& machine, context::OutcomeListener* outcomes, Pointing* pointing) {
    context::Program program(machine, outcomes);
    const PointingAttachment attachment(pointing, program);
    startUp(program);
    // Every item ends by coming back here, and the menu starts afresh.
    while (runMenuItem(program, runMainMenu(program))) {
    }
}

}  // namespace

display::ExitStatus runProgram(display::Machine& machine, display::KeySource& keys, display::PacingListener* pacing,
                               context::OutcomeListener* outcomes, Pointing* pointing) {
    const display::BackEndConnection connection(machine, keys, pacing);
    try {
        runFromStartUp(machine, outcomes, pointing);
        return display::ExitStatus::ended;
    } catch (const display::ProgramStop& stop) {
        return stop.status;
    }
}

}  // namespace app

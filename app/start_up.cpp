// The start of the program and the loop of the main menu.
#include "app/closing_screen.h"
#include "app/main_menu.h"
#include "app/program.h"
#include "app/text_description.h"
#include "scenes/graphic_description.h"
#include "table/measurement_table.h"
#include "title/title_sequence.h"

namespace app {

namespace {

void startUp(Program& program) {
    auto& display = program.display();
    display.setGraphicsMode();
    display.setLogicalWindow(0, 0, 350, 200);
    display.setColors(15, 0);
    title::runTitleSequence(program);
}

}  // namespace

int runProgram(display::Machine& machine) {
    Program program(machine);
    startUp(program);
    // Every item ends by coming back here, and the menu starts afresh.
    for (;;) {
        switch (runMainMenu(program)) {
        case MenuItem::textDescription:
            runTextDescription(program);
            break;
        case MenuItem::graphicDescription:
            scenes::runGraphicDescription(program);
            break;
        case MenuItem::measurementTable:
            table::runMeasurementTable(program);
            break;
        case MenuItem::closing:
            runClosingScreen(program);
            return 0;
        }
    }
}

}  // namespace app

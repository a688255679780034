/*
 * Replaces the whole state with a fresh one, then drops the logical window, which the display
 * holds outside that state.
 */
#include "app/program.h"

namespace app {

void resetProgramState(Program& program) {
    program.state = ProgramState{};
    program.display().dropLogicalWindow();
}

}  // namespace app

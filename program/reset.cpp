/*
 * A member added to ProgramState is reset here without further code.
 */
#include "program/program.h"

namespace context {

void resetProgramState(Program& program) {
    program.state = ProgramState{};
    program.display().dropLogicalWindow();
}

}  // namespace context

// The running program: the machine it draws on and its variables. Every
// screen takes it and talks only to its display and keyboard.
#pragma once

#include "display/machine.h"
#include "program/program_state.h"

namespace context {

struct Program {
    explicit Program(display::Machine& m) : machine(m) {}

    display::Display& display() { return machine.display; }
    display::Keyboard& keyboard() { return machine.keyboard; }
    void busyDelay(int n) { machine.busyDelay(state.pauseCounter, n); }

    display::Machine& machine;
    ProgramState state;
};

// Every numeric variable 0, every text empty, every block store zeroed, and
// the logical window dropped; the screen, the colours, the random sequence
// and the waiting keys stay as they are.
void resetProgramState(Program& program);

}  // namespace context

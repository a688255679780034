// The running program: the machine it draws on and its variables. Every
// screen takes it and talks only to its display and keyboard.
#pragma once

#include "app/program_state.h"
#include "display/machine.h"

namespace app {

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

// Runs the whole program from start-up; returns its exit status.
int runProgram(display::Machine& machine);

}  // namespace app

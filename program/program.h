// The running program: the machine it draws on and its variables. Every
// screen takes it and talks only to its display and keyboard.
#pragma once

#include "display/machine.h"
#include "program/program_state.h"
#include "program/table_outcome.h"

namespace context {

struct Program {
    explicit Program(display::Machine& m, OutcomeListener* listener = nullptr) : machine(m), outcomes(listener) {}

    display::Display& display() { return machine.display; }
    display::Keyboard& keyboard() { return machine.keyboard; }
    void busyDelay(int n) { machine.busyDelay(state.pauseCounter, n); }
    // Tells the host, if it listens, how a visit to the table ended.
    void reportOutcome(const TableOutcome& outcome) {
        if (outcomes) outcomes->tableOutcome(outcome);
    }

    display::Machine& machine;
    OutcomeListener* outcomes;  // not a variable of the program: the reset keeps it
    ProgramState state;
};

// Every numeric variable 0, every text empty, every block store zeroed, and
// the logical window dropped; the screen, the colours, the random sequence
// and the waiting keys stay as they are.
void resetProgramState(Program& program);

}  // namespace context

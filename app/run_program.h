// The one way to run the program: a back-end is connected to the machine for
// the whole run, and the run ends either by the program's own end or by a
// stop the back-end throws.
#pragma once

#include "app/pointing.h"
#include "display/machine.h"
#include "display/program_stop.h"
#include "program/table_outcome.h"

namespace app {

// Runs the whole program from start-up with the back-end connected: `keys`
// gets the empty polls of the keyboard and `pacing`, if given, the clock's
// advances; `outcomes`, if given, hears how each visit to the table ends;
// `pointing`, if given, has the running program attached while it runs, so
// that a point on the picture can be turned into keys.
// Returns how the run ended. Anything else a back-end throws goes on to the
// caller, after the back-end has been disconnected.
display::ExitStatus runProgram(display::Machine& machine, display::KeySource& keys,
                               display::PacingListener* pacing = nullptr, context::OutcomeListener* outcomes = nullptr,
                               Pointing* pointing = nullptr);

}  // namespace app

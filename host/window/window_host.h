// The back-end with a real desktop window (SDL2).
#pragma once

#include "display/machine.h"
#include "display/program_stop.h"
#include "host/command/options.h"

namespace host {

// Runs the program in a window; returns the exit status.
display::ExitStatus runWindowed(display::Machine& machine, const Options& options);

}  // namespace host

// The back-end with a real desktop window (SDL2).
#pragma once

#include "display/machine.h"
#include "host/options.h"

namespace host {

// Runs the program in a window; returns the exit status.
int runWindowed(display::Machine& machine, const Options& options);

}  // namespace host

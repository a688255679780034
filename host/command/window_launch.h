// The window back-end lives in a program of its own, surface-tension-window,
// so that a headless run never loads SDL or a desktop library: the command
// starts it, in the same process, only when a window is wanted.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "display/program_stop.h"
#include "host/files/failure.h"

namespace host {

// Where the window program may be, for a command at `self`: beside it (the
// build folder), then where the installation puts it.
std::vector<std::filesystem::path> windowProgramCandidates(const std::filesystem::path& self);

// "cannot open a window: REASON; --headless runs without a window".
Failure cannotOpenAWindow(const std::string& reason);

// Replaces this process with the window program, given the same arguments;
// returns only when that fails, with the status to exit with after saying so.
display::ExitStatus startWindowProgram(char** argv);

}  // namespace host

// The window back-end lives in a program of its own, surface-tension-window,
// so that a headless run never loads SDL or a desktop library: the command
// starts it, in the same process, only when a window is wanted. (On Windows,
// which cannot replace a process, surface-tension-window.exe beside the
// command is started as a child, waited for, and its status passed on.)
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "display/program_stop.h"
#include "host/files/failure.h"

namespace host {

// Where the window program may be, for a command at `self`: beside it (the
// build folder), then where the installation puts it. On Windows: beside it only.
std::vector<std::filesystem::path> windowProgramCandidates(const std::filesystem::path& self);

// "cannot open a window: REASON; --headless runs without a window".
Failure cannotOpenAWindow(const std::string& reason);

// Replaces this process with the window program, given the same arguments;
// returns only when that fails, with the status to exit with after saying so.
// On Windows: runs it and returns its status.
display::ExitStatus startWindowProgram(char** argv);

// An argument as a Windows command line holds it, so that the program's
// CommandLineToArgvW (or the C runtime's) reads it back the same; and the
// arguments so quoted, separated by spaces.
std::string windowsQuoted(std::string_view argument);
std::string windowsCommandLine(const std::vector<std::string>& arguments);

}  // namespace host

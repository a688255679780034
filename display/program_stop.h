// How a run ends, and the stop a host throws to end it from inside a wait or
// a drawing: the window was closed, a signal arrived, or a key script ran out.
#pragma once

namespace display {

// The exit statuses of the program, the same for every back-end.
enum class ExitStatus : int {
    ended = 0,           // the menu's last item, a closed window or a signal
    fileUnusable = 1,    // an input or output file cannot be used, or no window can be opened
    badCommandLine = 2,  // the command line is wrong
    keysRanOut = 3,      // a key script ran out while the program waited for a key
    resultsNotKept = 4,  // a headless run's results log did not take every result it was asked to keep
};

constexpr int exitCode(ExitStatus status) { return static_cast<int>(status); }

struct ProgramStop {
    ExitStatus status;
};

}  // namespace display

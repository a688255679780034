// Runs the whole program in process, headless, with a key script; keeps the
// machine for the test to look at.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "display/machine.h"
#include "display/program_stop.h"
#include "host/keys/key_list.h"
#include "host/pictures/png_image.h"

namespace display {
// How GoogleTest shows an exit status: its number.
inline void PrintTo(ExitStatus status, std::ostream* out) { *out << exitCode(status); }
}  // namespace display

namespace testing_support {

using display::ExitStatus;
// What a command that did not exit (a signal ended it) reports.
inline constexpr ExitStatus kDidNotExit = static_cast<ExitStatus>(-1);

// The keys that take a run from the start past the title to the menu. Every
// whole-program script starts with them.
inline const std::string kPastTitle = "  ";

struct ScriptRun {
    std::unique_ptr<display::Machine> machine = std::make_unique<display::Machine>();
    ExitStatus exitStatus = kDidNotExit;

    const display::Display& display() const { return machine->display; }
    // Row `row` of the screen as UTF-8 (80 characters).
    std::string rowText(int row) const;
    // Text from `column` for `length` cells of row `row`, as UTF-8.
    std::string textAt(int row, int column, int length) const;
};

// The keys of `script` as the command line's --keys reads them; a bad script
// fails the test and gives no keys.
host::KeyList keysOf(std::string_view script);

// Parses `script` as the command line's --keys would, and runs the program.
ScriptRun runScript(std::string_view script, const std::string& shotsDir = {});

// Runs the program's executable with the arguments; returns its exit status
// and what it printed on stderr.
struct CommandResult {
    ExitStatus exitStatus = kDidNotExit;
    std::string stderrText;
};
CommandResult runProgramCommand(const std::vector<std::string>& arguments);

// A fresh empty folder under the test's temporary folder.
std::string freshTempDir(const std::string& name);

// The whole contents of a file named in UTF-8 (empty when it cannot be read),
// and a text cut into its lines.
std::string readFile(const std::string& path);
std::vector<std::string> lines(const std::string& text);

}  // namespace testing_support

// The command line.
#pragma once

#include <optional>
#include <string>

#include "display/program_stop.h"
#include "host/key_list.h"

namespace host {

struct Options {
    bool headless = false;
    KeyList keys;  // the parsed key script
    std::string screenshotPath;
    std::string textPath;
    std::string shotsDir;
    bool aspect = false;        // --screenshot and --shots at 4:3, 1280 x 960, as the window shows them
    bool replaceShots = false;  // --force: an earlier run in the shots folder is removed
    double speed = 1;  // real-time factor for the window; 0 means as fast as it can
};

// The speeds the window keeps: pacing stays well within its arithmetic.
inline constexpr double kSlowestSpeed = 0.01;
inline constexpr double kFastestSpeed = 100;

struct ParsedCommandLine {
    std::optional<Options> options;  // nothing: exit with `exitStatus`
    display::ExitStatus exitStatus = display::ExitStatus::ended;
};

// Parses argv; prints help, version or the error (one line and the usage)
// itself.
ParsedCommandLine parseCommandLine(int argc, char** argv);

}  // namespace host

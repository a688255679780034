// The command line.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "display/palette.h"
#include "display/program_stop.h"
#include "host/keys/key_list.h"
#include "host/report/water_tension.h"

namespace host {

struct Options {
    bool headless = false;
    KeyList keys;  // the parsed key script
    std::string screenshotPath;
    std::string textPath;
    std::string shotsDir;
    bool aspect = false;            // --screenshot and --shots at 4:3, 1280 x 960, as the window shows them
    bool replaceShots = false;      // --force: an earlier run in the shots folder is removed
    std::string outputDir;          // the window's screenshots and recordings; empty: the pictures folder
    std::string resultsPath;        // the results log; "none": none; empty: the window's default, none headless
    std::string recordPath;         // an animated GIF of the run; empty: none
    int recordScale = 1;            // 1 to 4
    std::size_t recordFromKey = 0;  // start the recording as this key of the script is typed; 0: at once
    double speed = 1;               // real-time factor for the window; 0 means as fast as it can
    // The lab report and what it and the results log say besides the figures.
    std::string reportPath;  // --report: the report's file; "none": none; empty: the window's own, none headless
    std::string pupil;       // --pupil: the pupil's name and class; empty: not given
    double temperature = kRoomTemperature;  // --temperature: the room's, °C, for water's table value
    bool excelResults = false;              // --results-format excel
    bool resultsFormatAsked = false;        // --results-format given: else the default log's follows the language
    // --palette: the colours of the window, the pictures and the recordings.
    const display::Palette* palette = &display::kPalette;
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

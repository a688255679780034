// surface-tension: the companion program of the surface-tension practical.
#include "display/machine.h"
#include "display/program_stop.h"
#include "host/headless_host.h"
#include "host/options.h"
#include "host/window_host.h"

// Parsing comes first, so help, version and a bad command line return before a machine is built.
// The parser has already printed its message by then, and main just turns the status into the
// process's exit code.
int main(int argc, char** argv) {
    auto parsed = host::parseCommandLine(argc, argv);
    if (!parsed.options) return display::exitCode(parsed.exitStatus);
    host::Options& options = *parsed.options;

    display::Machine machine;
    // The keys are moved because this branch returns and does not read them again.
    if (options.headless)
        return display::exitCode(host::runHeadless(machine, {std::move(options.keys), options.shotsDir,
                                                             options.screenshotPath, options.textPath,
                                                             options.replaceShots}));
    return display::exitCode(host::runWindowed(machine, options));
}

// surface-tension-window: the program in a desktop window (SDL2). The
// surface-tension command starts it with its own arguments.
#include "display/machine.h"
#include "display/program_stop.h"
#include "host/command/headless_run_of.h"
#include "host/command/options.h"
#include "host/command/program_start.h"
#include "host/window/window_host.h"

int main(int argc, char** argv) {
    host::writeStandardStreamsAsBytes();
    host::ProgramArguments arguments(argc, argv);
    auto parsed = host::parseCommandLine(arguments.count(), arguments.values());
    if (!parsed.options) return display::exitCode(parsed.exitStatus);
    host::Options& options = *parsed.options;

    display::Machine machine;
    if (options.headless) return display::exitCode(host::runHeadless(machine, host::headlessRunOf(options)));
    return display::exitCode(host::runWindowed(machine, options));
}

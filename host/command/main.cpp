// surface-tension: the companion program of the surface-tension practical.
// This command runs headless itself and starts the window program, which
// alone links the desktop's libraries, when a window is wanted.
#include "display/machine.h"
#include "display/program_stop.h"
#include "host/command/headless_run_of.h"
#include "host/command/options.h"
#include "host/command/program_start.h"
#include "host/command/window_launch.h"

int main(int argc, char** argv) {
    host::writeStandardStreamsAsBytes();
    host::ProgramArguments arguments(argc, argv);
    auto parsed = host::parseCommandLine(arguments.count(), arguments.values());
    if (!parsed.options) return display::exitCode(parsed.exitStatus);
    host::Options& options = *parsed.options;
    if (!options.headless) return display::exitCode(host::startWindowProgram(arguments.values()));

    display::Machine machine;
    return display::exitCode(host::runHeadless(machine, host::headlessRunOf(options)));
}

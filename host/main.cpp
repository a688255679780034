// surface-tension: the companion program of the surface-tension practical.
// Headless runs happen here, without SDL; a window is the window program's.
#include "display/machine.h"
#include "display/program_stop.h"
#include "host/headless_host.h"
#include "host/options.h"
#include "host/window_launch.h"

int main(int argc, char** argv) {
    const auto parsed = host::parseCommandLine(argc, argv);
    if (!parsed.options) return display::exitCode(parsed.exitStatus);
    const host::Options& options = *parsed.options;
    if (!options.headless) return display::exitCode(host::startWindowProgram(argv));

    display::Machine machine;
    return display::exitCode(host::runHeadless(
        machine, {options.keys, options.shotsDir, options.screenshotPath, options.textPath},
        options.aspect ? host::PictureShape::aspect : host::PictureShape::raw));
}

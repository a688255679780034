#include "host/headless_host.h"

#include <iostream>

#include "app/run_program.h"
#include "display/program_stop.h"
#include "host/atomic_file.h"
#include "host/png_image.h"
#include "host/text_dump.h"

namespace host {

namespace {

void writeOutputs(const HeadlessRun& run, const display::Display& display, const StopSignals& signals) {
    std::string reason;
    if (!run.screenshotPath.empty() && !signals.arrived() &&
        !writePng(run.screenshotPath, screenImage(display.framebuffer()), reason))
        throw FileFailure{run.screenshotPath, reason};
    if (!run.textPath.empty() && !signals.arrived())
        if (auto failure = writeFile(run.textPath, textDump(display))) throw *failure;
}

}  // namespace

HeadlessHost::HeadlessHost(display::Machine& machine, HeadlessSettings settings)
    : machine_(machine), settings_(std::move(settings)), next_(settings_.keys.begin()) {
    if (!settings_.shotsDir.empty())
        shots_ = std::make_unique<ShotsFolder>(settings_.shotsDir, settings_.keys.size(), settings_.replaceShots);
}

void HeadlessHost::keyboardIdle(display::Keyboard& keyboard) {
    if (stopRequested()) throw display::ProgramStop{display::ExitStatus::ended};
    if (next_ == settings_.keys.end()) throw display::ProgramStop{display::ExitStatus::keysRanOut};
    if (shots_) shots_->take(machine_);
    keyboard.press(*next_++);
    ++delivered_;
}

display::ExitStatus runHeadless(display::Machine& machine, HeadlessRun run) {
    const StopSignals signals;
    try {
        HeadlessHost host(machine, HeadlessSettings{std::move(run.keys), run.shotsDir, run.replaceShots, &signals});
        const display::ExitStatus status = app::runProgram(machine, host);
        writeOutputs(run, machine.display, signals);
        return signals.arrived() ? display::ExitStatus::ended : status;
    } catch (const FileFailure& failure) {
        // A write cut short by a stop signal (to a FIFO nobody reads) is no failure.
        if (signals.arrived()) return display::ExitStatus::ended;
        std::cerr << "surface-tension: cannot write " << failure.path << ": " << failure.reason << '\n';
        return display::ExitStatus::fileUnusable;
    } catch (const EarlierShots& earlier) {
        std::cerr << "surface-tension: the shots folder " << earlier.folder << " holds an earlier run ("
                  << earlier.example << "); --force removes it first\n";
        return display::ExitStatus::badCommandLine;
    }
}

}  // namespace host

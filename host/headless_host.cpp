/*
 * Drives the program from a list of keys and turns the outcome into files and an exit status.
 * runHeadless builds the host and hands it to app::runProgram; keyboardIdle then supplies one key
 * per call, or throws ProgramStop with the status to end on. Once the program has returned,
 * writeEndOutputs saves the final screen. File failures travel as exceptions to runHeadless, which
 * turns them into a message and a status.
 */
#include "host/headless_host.h"

#include <iostream>

#include "app/run_program.h"
#include "display/program_stop.h"
#include "host/atomic_file.h"
#include "host/png_image.h"
#include "host/text_dump.h"

namespace host {

HeadlessHost::HeadlessHost(display::Machine& machine, HeadlessSettings settings)
    : machine_(machine), settings_(std::move(settings)), next_(settings_.keys.begin()) {
    if (!settings_.shotsDir.empty())
        shots_ = std::make_unique<ShotsFolder>(settings_.shotsDir, settings_.keys.size(), settings_.replaceShots,
                                               settings_.shape);
}

void HeadlessHost::keyboardIdle(display::Keyboard& keyboard) {
    // The stop is tested before the end of the script, so when both hold the run ends as ended and
    // not as keysRanOut.
    if (stopRequested()) throw display::ProgramStop{display::ExitStatus::ended};
    if (next_ == settings_.keys.end()) throw display::ProgramStop{display::ExitStatus::keysRanOut};
    // The picture shows the screen the key is about to answer. If taking it throws, the key is
    // neither pressed nor counted.
    if (shots_) shots_->take(machine_);
    keyboard.press(*next_++);
    ++delivered_;
}

void writeEndOutputs(const display::Display& display, const HeadlessRun& run, const StopSignals* signals) {
    // Asked again before each output, so a signal that comes while the picture is written still
    // skips the text. Null signals mean no stop is ever seen.
    const auto stopped = [&] { return signals && signals->arrived(); };
    std::string reason;
    if (!run.screenshotPath.empty() && !stopped() &&
        !writePng(run.screenshotPath, screenPicture(display.framebuffer(), run.shape), reason))
        throw FileFailure{run.screenshotPath, reason};
    if (!run.textPath.empty() && !stopped())
        if (auto failure = writeFile(run.textPath, textDump(display))) throw *failure;
}

display::ExitStatus runHeadless(display::Machine& machine, HeadlessRun run) {
    // Declared outside the try block, so that the handlers below can still ask it whether a signal
    // came.
    const StopSignals signals;
    try {
        // Only the keys are moved out of run; its paths and shape are needed again by
        // writeEndOutputs.
        HeadlessHost host(machine, HeadlessSettings{std::move(run.keys), run.shotsDir, run.replaceShots, &signals,
                                                    run.shape});
        const display::ExitStatus status = app::runProgram(machine, host);
        writeEndOutputs(machine.display, run, &signals);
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

HeadlessRun headlessRunOf(Options& options) {
    HeadlessRun run;
    // The keys are moved, not copied, so options.keys must not be relied on after this call.
    run.keys = std::move(options.keys);
    run.shotsDir = options.shotsDir;
    run.screenshotPath = options.screenshotPath;
    run.textPath = options.textPath;
    run.replaceShots = options.replaceShots;
    run.shape = options.aspect ? PictureShape::aspect : PictureShape::raw;
    return run;
}

}  // namespace host

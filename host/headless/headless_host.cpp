#include "host/headless_host.h"

#include <iostream>
#include <optional>

#include "app/run_program.h"
#include "display/program_stop.h"
#include "host/atomic_file.h"
#include "host/png_image.h"
#include "host/results_log.h"
#include "host/text_dump.h"

namespace host {

HeadlessHost::HeadlessHost(display::Machine& machine, HeadlessSettings settings)
    : machine_(machine), settings_(std::move(settings)), next_(settings_.keys.begin()) {
    if (!settings_.shotsDir.empty())
        shots_ = std::make_unique<ShotsFolder>(settings_.shotsDir, settings_.keys.size(), settings_.replaceShots,
                                               settings_.shape);
}

void HeadlessHost::keyboardIdle(display::Keyboard& keyboard) {
    recordKeyWait();
    if (stopRequested()) throw display::ProgramStop{display::ExitStatus::ended};
    if (next_ == settings_.keys.end()) throw display::ProgramStop{display::ExitStatus::keysRanOut};
    if (shots_) shots_->take(machine_);
    keyboard.press(*next_++);
    ++delivered_;
}

void HeadlessHost::virtualTimeAdvanced(std::int64_t nowNs) {
    if (settings_.recording) settings_.recording->timeAdvanced(nowNs, machine_.display.framebuffer());
}

// The screen that waits for a key is a frame; the recording starts at the
// key it was asked to start at.
void HeadlessHost::recordKeyWait() {
    auto* recording = settings_.recording;
    if (!recording) return;
    const auto now = machine_.clock.nowNs();
    const auto& screen = machine_.display.framebuffer();
    if (!recording->begun() && delivered_ + 1 >= settings_.recordFromKey) recording->begin(now, screen);
    else recording->keyWait(now, screen);
}

void writeRecording(const std::string& path, ScreenRecording& recording, const display::Machine& machine) {
    std::string file, error;
    if (!recording.finish(machine.clock.nowNs(), machine.display.framebuffer(), file, error))
        throw FileFailure{path, error};
    if (auto failure = writeFile(path, file)) throw *failure;
}

void writeEndOutputs(const display::Display& display, const HeadlessRun& run, const StopSignals* signals) {
    const auto stopped = [&] { return signals && signals->arrived(); };
    std::string reason;
    if (!run.screenshotPath.empty() && !stopped() &&
        !writePng(run.screenshotPath, screenPicture(display.framebuffer(), run.shape), reason))
        throw FileFailure{run.screenshotPath, reason};
    if (!run.textPath.empty() && !stopped())
        if (auto failure = writeFile(run.textPath, textDump(display))) throw *failure;
}

display::ExitStatus tellingFileProblems(const std::function<display::ExitStatus()>& run, const StopSignals* signals) {
    try {
        return run();
    } catch (const FileFailure& failure) {
        // A write cut short by a stop signal (to a FIFO nobody reads) is no failure.
        if (signals && signals->arrived()) return display::ExitStatus::ended;
        std::cerr << "surface-tension: cannot write " << failure.path << ": " << failure.reason << '\n';
        return display::ExitStatus::fileUnusable;
    } catch (const EarlierShots& earlier) {
        std::cerr << "surface-tension: the shots folder " << earlier.folder << " holds an earlier run ("
                  << earlier.example << "); --force removes it first\n";
        return display::ExitStatus::badCommandLine;
    }
}

display::ExitStatus runHeadless(display::Machine& machine, HeadlessRun run) {
    const StopSignals signals;
    return tellingFileProblems([&] {
        std::optional<ScreenRecording> recording;
        if (!run.recordPath.empty()) recording.emplace(run.recordShape);
        HeadlessHost host(machine, HeadlessSettings{std::move(run.keys), run.shotsDir, run.replaceShots, &signals,
                                                    run.shape, recording ? &*recording : nullptr, run.recordFromKey});
        if (recording && run.recordFromKey == 0) recording->begin(machine.clock.nowNs(), machine.display.framebuffer());
        std::optional<ResultsLog> results;
        if (!run.resultsPath.empty()) results.emplace(run.resultsPath);
        const display::ExitStatus status =
            app::runProgram(machine, host, recording ? &host : nullptr, results ? &*results : nullptr);
        if (recording && !signals.arrived()) writeRecording(run.recordPath, *recording, machine);
        writeEndOutputs(machine.display, run, &signals);
        return signals.arrived() ? display::ExitStatus::ended : status;
    }, &signals);
}

HeadlessRun headlessRunOf(Options& options) {
    HeadlessRun run;
    run.keys = std::move(options.keys);
    run.shotsDir = options.shotsDir;
    run.screenshotPath = options.screenshotPath;
    run.textPath = options.textPath;
    run.replaceShots = options.replaceShots;
    run.shape = options.aspect ? PictureShape::aspect : PictureShape::raw;
    if (options.resultsPath != "none") run.resultsPath = options.resultsPath;
    run.recordPath = options.recordPath;
    run.recordShape = RecordingShape{options.recordScale, options.aspect};
    run.recordFromKey = options.recordFromKey;
    return run;
}

}  // namespace host

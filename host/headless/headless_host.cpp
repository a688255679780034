#include "host/headless/headless_host.h"

#include <optional>

#include "app/run_program.h"
#include "display/program_stop.h"
#include "host/files/atomic_file.h"
#include "host/headless/outcome_listeners.h"
#include "host/pictures/screen_picture_file.h"
#include "host/pictures/text_dump.h"
#include "host/report/session_report.h"
#include "host/results/results_log.h"

namespace host {

void HeadlessHost::keyboardIdle(display::Keyboard& keyboard) {
    recordKeyWait();
    if (stopRequested()) throw display::ProgramStop{display::ExitStatus::ended};
    if (keys_.done()) throw display::ProgramStop{display::ExitStatus::keysRanOut};
    if (auto failure = keys_.typeNext(machine_, keyboard)) throw *failure;
}

void HeadlessHost::virtualTimeAdvanced(std::int64_t nowNs) {
    if (recording_) recording_->timeAdvanced(nowNs, machine_.display.framebuffer());
}

// The screen that waits for a key is a frame; the recording starts at the
// key it was asked to start at.
void HeadlessHost::recordKeyWait() {
    if (!recording_) return;
    const auto now = machine_.clock.nowNs();
    const auto& screen = machine_.display.framebuffer();
    if (!recording_->begun() && keys_.recordingStartsHere()) recording_->begin(now, screen);
    else recording_->keyWait(now, screen);
}

Failed writeRecording(const std::string& path, ScreenRecording& recording, const display::Machine& machine) {
    const auto file = recording.finish(machine.clock.nowNs(), machine.display.framebuffer());
    if (!file) return cannotWrite(path, file.failure().reason);
    return writeFile(path, *file);
}

Failed writeEndOutputs(const display::Display& display, const HeadlessRun& run, const StopSignals* signals) {
    const auto stopped = [&] { return signals && signals->arrived(); };
    if (!run.screenshotPath.empty() && !stopped())
        if (auto failure = writeScreenPicture(run.screenshotPath, display.framebuffer(), run.shape, *run.palette))
            return failure;
    if (!run.textPath.empty() && !stopped()) return writeFile(run.textPath, textDump(display));
    return std::nullopt;
}

display::ExitStatus tellingFailures(const std::function<Result<display::ExitStatus>()>& run,
                                    const StopSignals* signals) {
    const auto told = [signals](const Failure& failure) {
        tell(failure);
        // A write cut short by a stop signal (to a pipe nobody reads) is told,
        // as incomplete, and the run ends as stopped.
        if (failure.status == display::ExitStatus::fileUnusable && signals && signals->arrived())
            return display::ExitStatus::ended;
        return failure.status;
    };
    try {
        const auto status = run();
        return status ? *status : told(status.failure());
    } catch (const Failure& failure) {
        return told(failure);
    }
}

ResultsShape resultsShapeOf(const HeadlessRun& run) {
    return {run.excelResults ? ResultsFormat::excel : ResultsFormat::standard, !run.pupil.empty()};
}

Result<ScriptedKeys> scriptedKeysOf(KeyList keys, const HeadlessRun& run) {
    if (run.shotsDir.empty()) return ScriptedKeys(std::move(keys), run.recordFromKey);
    return ScriptedKeys::withShots(std::move(keys), run.recordFromKey, run.shotsDir, run.replaceShots, run.shape,
                                   *run.palette);
}

display::ExitStatus runHeadless(display::Machine& machine, HeadlessRun run) {
    const StopSignals signals;
    // The run with its outputs; a failure on the way is told, and ends it so.
    const auto runWithOutputs = [&]() -> Result<display::ExitStatus> {
        auto keys = scriptedKeysOf(std::move(run.keys), run);
        if (!keys) return keys.failure();
        app::Pointing pointing;
        keys->setPointing(&pointing);
        std::optional<ScreenRecording> recording;
        if (!run.recordPath.empty()) recording.emplace(run.recordShape, *run.palette);
        HeadlessHost host(machine, *keys, &signals, recording ? &*recording : nullptr);
        if (recording && run.recordFromKey == 0) recording->begin(machine.clock.nowNs(), machine.display.framebuffer());
        std::optional<ResultsLog> results;
        if (!run.resultsPath.empty()) results.emplace(run.resultsPath);
        if (results) results->shapeRecords(resultsShapeOf(run), run.pupil);
        SessionReport report(run.reportPath, run.pupil, run.temperature, ResultsLog::localNow, false);
        OutcomeListeners outcomes;
        outcomes.add(results ? &*results : nullptr);
        if (!run.reportPath.empty()) outcomes.add(&report);
        const display::ExitStatus status = app::runProgram(machine, host, recording ? &host : nullptr,
                                                           outcomes.empty() ? nullptr : &outcomes, &pointing);
        if (recording && !signals.arrived())
            if (auto failure = writeRecording(run.recordPath, *recording, machine)) return *failure;
        if (auto failure = writeEndOutputs(machine.display, run, &signals)) return *failure;
        if (!run.reportPath.empty() && !signals.arrived())
            if (auto failure = report.write()) return *failure;
        return signals.arrived() ? display::ExitStatus::ended : status;
    };
    return tellingFailures(runWithOutputs, &signals);
}

}  // namespace host

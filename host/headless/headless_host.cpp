#include "host/headless/headless_host.h"

#include <optional>
#include <string>
#include <utility>

#include "app/run_program.h"
#include "display/program_stop.h"
#include "host/files/atomic_file.h"
#include "host/headless/outcome_listeners.h"
#include "host/pictures/screen_picture_file.h"
#include "host/pictures/text_dump.h"
#include "host/report/session_report.h"
#include "host/results/results_log.h"

namespace host {

namespace {

// A write cut short by a stop signal (to a FIFO nobody reads) is no failure.
bool cutShortByAStop(const Failure& failure, const StopSignals* signals) {
    return failure.status == display::ExitStatus::fileUnusable && signals && signals->arrived();
}

// The failures of a headless run's outputs, each told on stderr as it comes;
// the first decides the status.
class OutputFailures {
public:
    explicit OutputFailures(const StopSignals& signals) : signals_(signals) {}

    void add(const Failure& failure) {
        tell(failure);
        // A write cut short by a stop signal (to a pipe nobody reads) is told,
        // as incomplete, and the run ends as stopped.
        if (cutShortByAStop(failure, &signals_)) return;
        if (!failed_) status_ = failure.status;
        failed_ = true;
    }
    void add(const Failures& failures) {
        for (const auto& failure : failures) add(failure);
    }
    void add(const Failed& failure) {
        if (failure) add(*failure);
    }
    std::optional<display::ExitStatus> status() const {
        return failed_ ? std::optional<display::ExitStatus>(status_) : std::nullopt;
    }

private:
    const StopSignals& signals_;
    bool failed_ = false;
    display::ExitStatus status_ = display::ExitStatus::ended;
};

// Counts the results the log was asked to keep and did not (a failure the
// log tells itself); one that failed after a stop signal is not counted.
class ResultsLost {
public:
    ResultsLost(ResultsLog* log, const StopSignals& signals) {
        if (log)
            log->tellFailuresTo([this, &signals](const Failure& failure) {
                if (signals.arrived()) return;
                ++count_;
                path_ = failure.path;
            });
    }
    ResultsLost(const ResultsLost&) = delete;
    ResultsLost& operator=(const ResultsLost&) = delete;
    // Says how many, when any.
    bool told() const {
        if (count_ == 0) return false;
        say(std::to_string(count_) + (count_ == 1 ? " result was" : " results were") + " not added to " + path_);
        return true;
    }

private:
    int count_ = 0;
    std::string path_;
};

}  // namespace

// The screen is recorded first, so the last one is kept even when the run ends here. The stop
// signal is asked before the script: with both true, the status is ended, not keysRanOut.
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
    // This runs before typeNext, so the question concerns the key about to be typed, and the
    // recording opens on the screen that key answers.
    if (!recording_->begun() && keys_.recordingStartsHere()) recording_->begin(now, screen);
    else recording_->keyWait(now, screen);
}

Failed writeRecording(const std::string& path, ScreenRecording& recording, const display::Machine& machine) {
    const auto file = recording.finish(machine.clock.nowNs(), machine.display.framebuffer());
    if (!file) return cannotWrite(path, file.failure().reason);
    return writeFile(path, *file);
}

Failures writeEndOutputs(const display::Display& display, const HeadlessRun& run, const StopSignals* signals) {
    const auto stopped = [&] { return signals && signals->arrived(); };
    Failures failures;
    const auto attempted = [&failures](Failed failure) {
        if (failure) failures.push_back(std::move(*failure));
    };
    if (!run.screenshotPath.empty() && !stopped())
        attempted(writeScreenPicture(run.screenshotPath, display.framebuffer(), run.shape, *run.palette));
    if (!run.textPath.empty() && !stopped()) attempted(writeFile(run.textPath, textDump(display)));
    return failures;
}

display::ExitStatus tellingFailures(const std::function<Result<display::ExitStatus>()>& run,
                                    const StopSignals* signals) {
    const auto told = [signals](const Failure& failure) {
        tell(failure);
        if (cutShortByAStop(failure, signals)) return display::ExitStatus::ended;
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

display::ExitStatus headlessRunStatus(std::optional<display::ExitStatus> outputFailure, bool resultsLost, bool stopped,
                                      display::ExitStatus programStatus) {
    if (outputFailure) return *outputFailure;
    if (resultsLost) return display::ExitStatus::resultsNotKept;
    return stopped ? display::ExitStatus::ended : programStatus;
}

display::ExitStatus runHeadless(display::Machine& machine, HeadlessRun run) {
    const StopSignals signals;
    // The run with its outputs: every output asked for is attempted, and
    // each failure told.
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
        if (results) results->shapeRecords(resultsShapeOf(run), run.pupil, run.resultsFormatAsked);
        ResultsLost lost(results ? &*results : nullptr, signals);
        SessionReport report(run.reportPath, run.pupil, run.temperature, ResultsLog::localNow, false);
        OutcomeListeners outcomes;
        outcomes.add(results ? &*results : nullptr);
        if (!run.reportPath.empty()) outcomes.add(&report);
        OutputFailures failures(signals);
        // A shot that could not be written ends the program; the outputs of its end are still written.
        display::ExitStatus status = display::ExitStatus::ended;
        try {
            status = app::runProgram(machine, host, recording ? &host : nullptr, outcomes.empty() ? nullptr : &outcomes,
                                     &pointing);
        } catch (const Failure& failure) {
            failures.add(failure);
        }
        if (recording && !signals.arrived()) failures.add(writeRecording(run.recordPath, *recording, machine));
        failures.add(writeEndOutputs(machine.display, run, &signals));
        if (!run.reportPath.empty() && !signals.arrived()) failures.add(report.write());
        const bool resultsLost = lost.told();
        return headlessRunStatus(failures.status(), resultsLost, signals.arrived(), status);
    };
    return tellingFailures(runWithOutputs, &signals);
}

}  // namespace host

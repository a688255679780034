// The back-end without a window: keys come from a script, pictures go to
// files, and virtual time never waits for real time.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "display/keyboard.h"
#include "display/machine.h"
#include "display/palette.h"
#include "display/program_stop.h"
#include "host/files/failure.h"
#include "host/headless/scripted_keys.h"
#include "host/headless/stop_signals.h"
#include "host/keys/key_list.h"
#include "host/pictures/picture_shape.h"
#include "host/recording/screen_recording.h"
#include "host/report/water_tension.h"
#include "host/results/results_shape.h"

namespace host {

class HeadlessHost : public display::KeySource, public display::PacingListener {
public:
    // `signals`, when given, end the run at the next key; `recording`, when
    // given, takes its frames here (and starts at the key the script names).
    explicit HeadlessHost(display::Machine& machine, ScriptedKeys& keys, const StopSignals* signals = nullptr,
                          ScreenRecording* recording = nullptr)
        : machine_(machine), keys_(keys), signals_(signals), recording_(recording) {}

    // A script key is delivered only when the program polls an empty queue,
    // one at a time; with --shots the screen is written just before. When the
    // script has run out, the run ends with status 3; after a stop signal,
    // with status 0. A shot that cannot be written is thrown as its Failure:
    // it ends the program from inside its wait for a key.
    void keyboardIdle(display::Keyboard& keyboard) override;
    // With a recording, frames are taken as virtual time goes on.
    void virtualTimeAdvanced(std::int64_t nowNs) override;

    std::size_t keysDelivered() const { return keys_.delivered(); }
    bool scriptDone() const { return keys_.done(); }
    int shotsTaken() const { return keys_.shotsTaken(); }

private:
    bool stopRequested() const { return signals_ && signals_->arrived(); }
    void recordKeyWait();

    display::Machine& machine_;
    ScriptedKeys& keys_;
    const StopSignals* signals_;
    ScreenRecording* recording_;
};

// Runs the program headless from start-up and writes the outputs; returns the
// exit status (ended, the keys ran out while it waited, a file unusable, a
// shots folder holding an earlier run, or a result the log did not keep),
// as headlessRunStatus tells. SIGTERM, SIGINT and SIGHUP end the
// run with status 0 at its next key, writing no more files.
struct HeadlessRun {
    KeyList keys;
    std::string shotsDir;
    std::string screenshotPath;
    std::string textPath;
    bool replaceShots = false;
    PictureShape shape = PictureShape::raw;  // of --screenshot and the shots
    // The colours of every picture and recording; the program's own unless
    // the command line picks another.
    const display::Palette* palette = &display::kPalette;
    std::string resultsPath;                // empty: no results log
    bool excelResults = false;              // a new results log in the spreadsheet's format
    bool resultsFormatAsked = false;        // the format was asked for: a log of the other one says so
    std::string reportPath;                 // empty: no report; written when the run ends
    std::string pupil;                      // in the report and the results log; empty: not given
    double temperature = kRoomTemperature;  // of the room, for water's table value
    std::string recordPath;                 // empty: no recording
    RecordingShape recordShape;
    std::size_t recordFromKey = 0;
};
display::ExitStatus runHeadless(display::Machine& machine, HeadlessRun run);

// The scripted keys of a run: with its shots folder taken, when it has one.
Result<ScriptedKeys> scriptedKeysOf(KeyList keys, const HeadlessRun& run);

// Runs `run`. A failure that stops it, returned or thrown from inside the
// program, is told on stderr and ends the run with its status (1, or 2 for a
// shots folder holding an earlier run); after a stop signal a cut-short write
// is no failure and the run has ended.
display::ExitStatus tellingFailures(const std::function<Result<display::ExitStatus>()>& run,
                                    const StopSignals* signals = nullptr);

// Finishes the recording with the screen as the run ends and writes it.
Failed writeRecording(const std::string& path, ScreenRecording& recording, const display::Machine& machine);

// The shape a new results log of the run takes: the spreadsheet's format
// when asked, the pupil's column when a pupil is named.
ResultsShape resultsShapeOf(const HeadlessRun& run);

// Writes the outputs of a run's end (--screenshot, --text), none once a stop
// signal has arrived. Each is attempted, whether the one before it was
// written or not; the failures come in the order they were attempted.
using Failures = std::vector<Failure>;
Failures writeEndOutputs(const display::Display& display, const HeadlessRun& run, const StopSignals* signals = nullptr);

// How a headless run ends: with the status of the first output that could not
// be written (1); else, when a result it was asked to keep could not be added
// to the results log, with 4; else 0 after a stop signal, or as the program
// ended.
display::ExitStatus headlessRunStatus(std::optional<display::ExitStatus> outputFailure, bool resultsLost, bool stopped,
                                      display::ExitStatus programStatus);

}  // namespace host

// The back-end without a window: keys come from a script, pictures go to
// files, and virtual time never waits for real time.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "display/keyboard.h"
#include "display/machine.h"
#include "display/program_stop.h"
#include "host/picture_shape.h"
#include "host/key_list.h"
#include "host/options.h"
#include "host/screen_recording.h"
#include "host/shots_folder.h"
#include "host/stop_signals.h"

namespace host {

struct HeadlessSettings {
    KeyList keys;
    std::string shotsDir;       // empty: no shots
    bool replaceShots = false;  // an earlier run in the shots folder is removed
    const StopSignals* signals = nullptr;  // when given, a signal ends the run at the next key
    PictureShape shape = PictureShape::raw;  // of the shots' pictures
    ScreenRecording* recording = nullptr;    // none: no recording
    std::size_t recordFromKey = 0;           // the recording starts as this key (from 1) is typed; 0: at once
};

class HeadlessHost : public display::KeySource, public display::PacingListener {
public:
    // Throws FileFailure or EarlierShots when the shots folder cannot be used.
    HeadlessHost(display::Machine& machine, HeadlessSettings settings);
    // It points into its own key list.
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    // A script key is delivered only when the program polls an empty queue,
    // one at a time; with --shots the screen is written just before. When the
    // script has run out, the run ends with status 3; after a stop signal,
    // with status 0.
    void keyboardIdle(display::Keyboard& keyboard) override;
    // With a recording, frames are taken as virtual time goes on.
    void virtualTimeAdvanced(std::int64_t nowNs) override;

    std::size_t keysDelivered() const { return delivered_; }
    bool scriptDone() const { return next_ == settings_.keys.end(); }
    int shotsTaken() const { return shots_ ? shots_->taken() : 0; }

private:
    bool stopRequested() const { return settings_.signals && settings_.signals->arrived(); }
    void recordKeyWait();

    display::Machine& machine_;
    HeadlessSettings settings_;
    KeyList::Iterator next_;
    std::size_t delivered_ = 0;
    std::unique_ptr<ShotsFolder> shots_;
};

// Runs the program headless from start-up and writes the outputs; returns the
// exit status (ended, the keys ran out while it waited, a file unusable, or a
// shots folder holding an earlier run). SIGTERM, SIGINT and SIGHUP end the
// run with status 0 at its next key, writing no more files.
struct HeadlessRun {
    KeyList keys;
    std::string shotsDir;
    std::string screenshotPath;
    std::string textPath;
    bool replaceShots = false;
    PictureShape shape = PictureShape::raw;  // of --screenshot and the shots
    std::string resultsPath;                 // empty: no results log
    std::string recordPath;                  // empty: no recording
    RecordingShape recordShape;
    std::size_t recordFromKey = 0;
};
display::ExitStatus runHeadless(display::Machine& machine, HeadlessRun run);

// The headless run the command line asks for (its keys moved out of it).
HeadlessRun headlessRunOf(Options& options);

// Runs `run`. A file that stops it is told on stderr, naming the file and the
// reason, and ends the run with status 1, or 2 for a shots folder holding an
// earlier run; after a stop signal a cut-short write is no failure and the
// run has ended.
display::ExitStatus tellingFileProblems(const std::function<display::ExitStatus()>& run,
                                        const StopSignals* signals = nullptr);

// Finishes the recording with the screen as the run ends and writes it;
// throws FileFailure when it cannot be written.
void writeRecording(const std::string& path, ScreenRecording& recording, const display::Machine& machine);

// Writes the outputs of a run's end (--screenshot, --text), none once a stop
// signal has arrived; throws FileFailure when one cannot be written.
void writeEndOutputs(const display::Display& display, const HeadlessRun& run, const StopSignals* signals = nullptr);

}  // namespace host

// The window's recording: Ctrl+F12 starts one into the pictures folder, at
// 4:3 as the window shows the screen, and ends it; --record records into its
// file from the start, or from the key --record-from names, in the shape its
// options give. The recording's frames are held as long as the window
// waits for a key, at most ScreenRecording::kLongestHoldNs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#include "display/machine.h"
#include "display/palette.h"
#include "host/files/failure.h"
#include "host/headless/scripted_keys.h"
#include "host/recording/screen_recording.h"
#include "host/window/title_notes.h"

namespace host {

// Whether a file can be made at `path`: its folder exists and may be written.
Failed folderTakesFiles(const std::string& path);

struct RecorderSettings {
    std::filesystem::path picturesFolder;  // Ctrl+F12's recordings; empty: no home folder is known
    // Ctrl+F12's: 4:3, as the window shows the screen and F12 saves it, at
    // --record-scale's size.
    RecordingShape keyShape{.aspect = true};
    const display::Palette* palette = &display::kPalette;  // the recordings' colours
    std::string recordPath;                                // --record; empty: none asked for
    RecordingShape recordShape;                            // --record's, as --aspect and --record-scale say
    std::size_t recordFromKey = 0;                         // --record-from; 0: from the start
};

class WindowRecorder {
public:
    // A recording asked for from the start begins here.
    WindowRecorder(display::Machine& machine, TitleNotes& notes, RecorderSettings settings);

    // Ctrl+F12.
    void toggle();
    // Ends the recording, if one runs, and writes it.
    void stop();

    // The program waits for a key (the script's next, or the pupil's): the
    // recording asked to start at it starts, and the waiting screen is a frame.
    void keyWait(const ScriptedKeys& keys);
    // The wait is over: its frame is held that long.
    void waitEnded();
    // The program draws.
    void timeAdvanced(std::int64_t virtualNs);

private:
    // `startTime`: a dated recording of the pictures folder, named when it
    // is written; `path` is then the name free at the start.
    void start(const std::string& path, RecordingShape shape, std::optional<std::tm> startTime = std::nullopt);
    Failed write(const std::string& contents);

    display::Machine& machine_;
    TitleNotes& notes_;
    RecorderSettings settings_;
    std::optional<ScreenRecording> recording_;
    std::string path_;
    std::optional<std::tm> startTime_;  // a dated recording's
    std::int64_t waitStartNs_ = 0;      // real time the current wait, or the recording in it, began
};

}  // namespace host

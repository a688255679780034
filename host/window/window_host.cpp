#include "host/window_host.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <optional>
#include <utility>

#include "app/run_program.h"
#include "display/program_stop.h"
#include "host/atomic_file.h"
#include "host/headless_host.h"
#include "host/key_translation.h"
#include "host/real_time_pacer.h"
#include "host/results_log.h"
#include "host/screen_recording.h"
#include "host/screenshot_file.h"
#include "host/sdl_screen.h"
#include "host/user_folders.h"

namespace host {

// The key table works on plain numbers; they must be SDL's.
static_assert(keycode::enter == SDLK_RETURN && keycode::keypadEnter == SDLK_KP_ENTER);
static_assert(keycode::escape == SDLK_ESCAPE && keycode::backspace == SDLK_BACKSPACE && keycode::tab == SDLK_TAB);
static_assert(keycode::del == SDLK_DELETE && keycode::insert == SDLK_INSERT);
static_assert(keycode::home == SDLK_HOME && keycode::end == SDLK_END);
static_assert(keycode::pageUp == SDLK_PAGEUP && keycode::pageDown == SDLK_PAGEDOWN);
static_assert(keycode::up == SDLK_UP && keycode::down == SDLK_DOWN);
static_assert(keycode::left == SDLK_LEFT && keycode::right == SDLK_RIGHT);
static_assert(keycode::f1 == SDLK_F1 && keycode::f10 == SDLK_F10);
static_assert(keycode::f11 == SDLK_F11 && keycode::f12 == SDLK_F12);
static_assert(keycode::keypad1 == SDLK_KP_1 && keycode::keypad9 == SDLK_KP_9);
static_assert(keycode::keypad0 == SDLK_KP_0 && keycode::keypadPeriod == SDLK_KP_PERIOD);

namespace {


// Events are looked at this often while the program draws.
constexpr std::int64_t kEventPollIntervalNs = 5'000'000;
// The longest sleep in the event wait while the program waits for a key;
// the wait ends at once when an event arrives.
constexpr int kKeyWaitSliceMs = 250;
constexpr std::int64_t kNsPerMs = 1'000'000;
// How long "Saved NAME" stays in the window's title.
constexpr std::int64_t kTitleNoteNs = 2'000'000'000;
// How long the last picture stays when the program ends, at speed 1.
constexpr double kLastPictureNs = 3e9;
// In the window's title while a recording runs.
constexpr const char* kRecordingNote = "Recording…";

std::tm localNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

// Where the window's keys save their files, the recording asked for on the
// command line, and the outputs a headless run of the same keys writes.
struct WindowFiles {
    std::filesystem::path picturesFolder;
    RecordingShape recordShape;
    std::string recordPath;         // empty: none asked for
    std::size_t recordFromKey = 0;  // start it as this key of the script is typed; 0: at once
    HeadlessRun outputs;            // --screenshot and --text
};

// Whether a file can be made at `path`: its folder exists and may be written.
bool folderTakesFiles(const std::string& path, std::string& reason) {
    auto folder = std::filesystem::path(path).parent_path();
    if (folder.empty()) folder = ".";
    if (::access(folder.c_str(), W_OK | X_OK) == 0) return true;
    reason = std::strerror(errno);
    return false;
}

std::int64_t realNowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

class WindowHost final : public display::KeySource, public display::PacingListener {
public:
    WindowHost(display::Machine& machine, SdlScreen& screen, double speed, HeadlessHost& script, WindowFiles files)
        : machine_(machine), screen_(screen), script_(script), pacer_(speed), speed_(speed), files_(std::move(files)) {
        shown_.fill(0);
        screen_.present(shown_);
        lastPresentNs_ = lastEventPollNs_ = realNowNs();
        pacer_.restart(lastPresentNs_, machine_.clock.nowNs());
        if (!files_.recordPath.empty() && files_.recordFromKey == 0) startRecording(files_.recordPath);
    }

    // Ends the recording, if one runs, and writes it.
    void stopRecording() {
        if (!recording_) return;
        std::string file, error;
        const bool finished =
            recording_->finish(machine_.clock.nowNs(), machine_.display.framebuffer(), file, error);
        recording_.reset();
        const auto failure = finished ? writeFile(recordingPath_, file) : std::optional<FileFailure>{{recordingPath_, error}};
        if (failure) {
            tellFailure(*failure);
        } else {
            std::cerr << "surface-tension: the recording is saved in " << recordingPath_ << '\n';
            showNote("Saved " + std::filesystem::path(recordingPath_).filename().string());
        }
    }

    // --screenshot and --text, once: when the key script has been typed and
    // the program waits for the next key, the moment a headless run of the
    // same keys ends; or at the end, if the program ends before.
    void writeScriptOutputs() {
        if (std::exchange(scriptOutputsWritten_, true)) return;
        try {
            writeEndOutputs(machine_.display, files_.outputs);
        } catch (const FileFailure& failure) {
            tellFailure(failure);
        }
    }

    // Whether a file the window was to write could not be written.
    bool aFileFailed() const { return aFileFailed_; }

    // The program waits for a key: show the screen, then sleep in the event
    // wait until a key arrives. Virtual time then goes on from that moment.
    // While the key script lasts, its next key is typed instead, as in a
    // headless run (with its shot); the real keyboard goes on after it.
    void keyboardIdle(display::Keyboard& keyboard) override {
        handlePendingEvents();
        if (keyboard.waiting() == 0) {
            presentIfChanged();
            if (script_.scriptDone()) writeScriptOutputs();
            if (!recording_ && files_.recordFromKey != 0 && script_.keysDelivered() + 1 == files_.recordFromKey)
                startRecording(files_.recordPath);
            if (recording_) recording_->keyWait(machine_.clock.nowNs(), machine_.display.framebuffer());
            waitStartNs_ = realNowNs();
            if (!script_.scriptDone()) script_.keyboardIdle(keyboard);
            while (keyboard.waiting() == 0) waitForEvents(kKeyWaitSliceMs);
            // A recording started during the wait holds its first frame from then on.
            if (recording_) recording_->holdWaitingFrame(realNowNs() - waitStartNs_);
        }
        pacer_.restart(realNowNs(), machine_.clock.nowNs());
    }

    // Whether the run was ended by the window (closed, or a signal) rather
    // than by the program.
    bool stoppedByWindow() const { return stoppedByWindow_; }

    // The program has ended: its last picture stays until a key, the window's
    // closing or a signal, for a few seconds at most (none at --speed max).
    void showLastPicture() {
        presentNow();
        if (speed_ <= 0) return;
        const std::int64_t until = realNowNs() + static_cast<std::int64_t>(kLastPictureNs / speed_);
        const int keysBefore = keysDown_;
        try {
            while (keysDown_ == keysBefore) {
                const std::int64_t left = until - realNowNs();
                if (left <= 0) return;
                waitForEvents(static_cast<int>(std::min<std::int64_t>(left / kNsPerMs + 1, kKeyWaitSliceMs)));
            }
        } catch (const display::ProgramStop&) {
        }
    }

    // The program draws or counts: look at the events now and then, show
    // the screen once a refresh, and sleep until real time catches up.
    void virtualTimeAdvanced(std::int64_t nowNs) override {
        if (recording_) recording_->timeAdvanced(nowNs, machine_.display.framebuffer());
        std::int64_t now = realNowNs();
        if (now - lastEventPollNs_ >= kEventPollIntervalNs) handlePendingEvents();
        for (;;) {
            if (now - lastPresentNs_ >= presentGapNs_) presentIfChanged();
            const std::int64_t wait = pacer_.waitNs(now, nowNs);
            if (wait < kNsPerMs) return;
            const std::int64_t untilPresent = lastPresentNs_ + presentGapNs_ - now;
            waitForEvents(static_cast<int>(std::max(std::min(wait, untilPresent), kNsPerMs) / kNsPerMs));
            now = realNowNs();
        }
    }

private:
    void waitForEvents(int timeoutMs) {
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, timeoutMs)) handleEvent(event);
        handlePendingEvents();
    }

    void handlePendingEvents() {
        lastEventPollNs_ = realNowNs();
        SDL_Event event;
        while (SDL_PollEvent(&event)) handleEvent(event);
        applyPendingFullscreen();
        if (titleNoteUntilNs_ != 0 && lastEventPollNs_ >= titleNoteUntilNs_) {
            titleNoteUntilNs_ = 0;
            showNote({});
        }
    }

    // A change of fullscreen takes a tenth of a second or more (without a
    // window manager, SDL waits for one in vain): the toggles asked for while
    // one is under way, or in one batch of events, are one toggle or none, made
    // after every event before them, a close or a signal included, is handled.
    void applyPendingFullscreen() {
        if (!fullscreenPending_) return;
        fullscreenPending_ = false;
        screen_.toggleFullscreen();
        presentNow();
    }

    [[noreturn]] void stopByWindow() {
        stoppedByWindow_ = true;
        throw display::ProgramStop{display::ExitStatus::ended};
    }

    // A key of the pupil's, unless the key script is still typing.
    void press(const std::string& keyText) {
        if (script_.scriptDone()) machine_.keyboard.press(keyText);
    }

    void handleEvent(const SDL_Event& event) {
        switch (event.type) {
        case SDL_QUIT:  // the window closed, or SIGINT / SIGTERM
            stopByWindow();
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) stopByWindow();
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                presentNow();
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            screen_.dropTargets();
            presentNow();
            break;
        case SDL_KEYDOWN:
            handleKeyDown(event.key);
            break;
        case SDL_TEXTINPUT:
            if (std::exchange(textReplaced_, false)) break;
            for (const auto& key : translateTextInput(event.text.text)) press(key);
            break;
        default:
            break;
        }
    }

    void handleKeyDown(const SDL_KeyboardEvent& key) {
        const auto modifiers = static_cast<unsigned>(key.keysym.mod);
        // The keypad's decimal key is known by its place: a layout may give
        // it the comma's key code.
        const int keycode = key.keysym.scancode == SDL_SCANCODE_KP_PERIOD ? SDLK_KP_PERIOD : key.keysym.sym;
        const KeyMeaning meaning =
            translateKeyDown(keycode, {(modifiers & KMOD_ALT) != 0, (modifiers & KMOD_NUM) != 0, (modifiers & KMOD_CTRL) != 0});
        textReplaced_ = meaning.replacesText;
        if (!meaning.keyText.empty()) press(meaning.keyText);
        if (key.repeat) return;  // holding F11 or F12 does it once
        if (meaning.command == WindowCommand::none) ++keysDown_;
        if (meaning.command == WindowCommand::toggleFullscreen) fullscreenPending_ = !fullscreenPending_;
        if (meaning.command == WindowCommand::screenshot) takeScreenshot();
        if (meaning.command == WindowCommand::toggleRecording) toggleRecording();
    }

    // A note in the window's title for a while ("Saved NAME"), or, with none,
    // what stays there: "Recording…" while a recording runs.
    void showNote(const std::string& note) {
        if (!note.empty()) {
            screen_.showTitleNote(note);
            titleNoteUntilNs_ = realNowNs() + kTitleNoteNs;
        } else if (titleNoteUntilNs_ == 0) {
            screen_.showTitleNote(recording_ ? kRecordingNote : "");
        }
    }

    // Tells a file that could not be written on stderr and, for a while, in
    // the window's title, where a pupil sees it.
    void tellFailure(const FileFailure& failure) {
        aFileFailed_ = true;
        std::cerr << "surface-tension: cannot write " << failure.path << ": " << failure.reason << '\n';
        showNote("Cannot save " + std::filesystem::path(failure.path).filename().string() + ": " + failure.reason);
    }

    void toggleRecording() {
        if (recording_) {
            stopRecording();
            return;
        }
        const auto folder = files_.picturesFolder;
        if (folder.empty()) {
            tellFailure({"a recording", "no home folder is known (--output-dir names a folder)"});
            return;
        }
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        std::string error;
        const auto path = freeDatedPath(folder, localNow(), ".gif", error);
        if (!path) {
            tellFailure({folder.string(), error});
            return;
        }
        startRecording(path->string());
    }

    // Starts a recording into `path`, if a file can be made there.
    void startRecording(const std::string& path) {
        std::string reason;
        if (!folderTakesFiles(path, reason)) {
            tellFailure({path, reason});
            return;
        }
        recording_.emplace(files_.recordShape);
        recordingPath_ = path;
        recording_->begin(machine_.clock.nowNs(), machine_.display.framebuffer());
        waitStartNs_ = realNowNs();
        std::cerr << "surface-tension: recording into " << path << " (Ctrl+F12 ends it)\n";
        titleNoteUntilNs_ = 0;
        showNote({});
    }

    void takeScreenshot() {
        if (files_.picturesFolder.empty()) {
            tellFailure({"the screen", "no home folder is known (--output-dir names a folder)"});
            return;
        }
        std::error_code ec;
        std::filesystem::create_directories(files_.picturesFolder, ec);
        const auto shot = saveScreenshot(files_.picturesFolder, localNow(), machine_.display.framebuffer());
        if (shot.saved) {
            std::cerr << "surface-tension: the screen is saved in " << shot.path.string() << '\n';
            showNote("Saved " + shot.path.filename().string());
        } else
            tellFailure({shot.path.string(), shot.error});
    }

    void presentIfChanged() {
        if (machine_.display.framebuffer() == shown_) {
            lastPresentNs_ = realNowNs();
            return;
        }
        presentNow();
    }

    // Once a refresh at most; and where painting the window is slow (no
    // graphics card, a busy machine) less often, so that painting never takes
    // more than half the time and the animations keep their pace.
    void presentNow() {
        const std::int64_t start = realNowNs();
        shown_ = machine_.display.framebuffer();
        screen_.present(shown_);
        lastPresentNs_ = realNowNs();
        presentGapNs_ = std::max(screen_.refreshIntervalNs(), 2 * (lastPresentNs_ - start));
    }

    display::Machine& machine_;
    SdlScreen& screen_;
    HeadlessHost& script_;
    RealTimePacer pacer_;
    double speed_;
    bool stoppedByWindow_ = false;
    bool textReplaced_ = false;
    int keysDown_ = 0;  // keys pressed in the window, but the window's own
    std::int64_t titleNoteUntilNs_ = 0;
    display::Framebuffer shown_{};
    std::int64_t lastPresentNs_ = 0;
    std::int64_t presentGapNs_ = 0;
    std::int64_t lastEventPollNs_ = 0;
    bool fullscreenPending_ = false;
    WindowFiles files_;
    std::optional<ScreenRecording> recording_;
    std::string recordingPath_;
    std::int64_t waitStartNs_ = 0;  // real time the current wait for a key, or the recording in it, began
    bool scriptOutputsWritten_ = false;
    bool aFileFailed_ = false;
};

}  // namespace

display::ExitStatus runWindowed(display::Machine& machine, const Options& options) {
    // A recording asked for from the start of a lesson is not lost at its end.
    std::string reason;
    if (!options.recordPath.empty() && !folderTakesFiles(options.recordPath, reason)) {
        std::cerr << "surface-tension: cannot write " << options.recordPath << ": " << reason << '\n';
        return display::ExitStatus::fileUnusable;
    }
    std::string error;
    const auto screen = SdlScreen::open(error);
    if (!screen) {
        std::cerr << "surface-tension: cannot open a window: " << error << "; --headless runs without a window\n";
        return display::ExitStatus::fileUnusable;
    }
    WindowFiles files{picturesFolder(options.outputDir), RecordingShape{options.recordScale, options.aspect},
                      options.recordPath, options.recordFromKey, {}};
    files.outputs.screenshotPath = options.screenshotPath;
    files.outputs.textPath = options.textPath;
    files.outputs.shape = options.aspect ? PictureShape::aspect : PictureShape::raw;
    HeadlessSettings script;
    script.keys = options.keys;
    script.shotsDir = options.shotsDir;
    script.replaceShots = options.replaceShots;
    script.shape = files.outputs.shape;
    // The window keeps a results log unless told not to.
    std::optional<ResultsLog> results;
    const bool byDefault = options.resultsPath.empty();
    const std::string resultsPath = byDefault ? defaultResultsPath() : options.resultsPath;
    if (!resultsPath.empty() && resultsPath != "none") results.emplace(resultsPath, ResultsLog::localNow, byDefault);
    return tellingFileProblems([&] {
        HeadlessHost scriptHost(machine, std::move(script));
        WindowHost host(machine, *screen, options.speed, scriptHost, std::move(files));
        const display::ExitStatus status = app::runProgram(machine, host, &host, results ? &*results : nullptr);
        host.stopRecording();
        host.writeScriptOutputs();
        if (status == display::ExitStatus::ended && !host.stoppedByWindow()) host.showLastPicture();
        return host.aFileFailed() ? display::ExitStatus::fileUnusable : status;
    });
}

}  // namespace host

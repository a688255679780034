#include "host/window/window_host.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <utility>

#include "app/run_program.h"
#include "display/program_stop.h"
#include "host/command/window_launch.h"
#include "host/files/user_folders.h"
#include "host/headless/headless_host.h"
#include "host/headless/scripted_keys.h"
#include "host/realtime/key_translation.h"
#include "host/realtime/real_time_pacer.h"
#include "host/results/results_log.h"
#include "host/window/presenter.h"
#include "host/window/real_now.h"
#include "host/window/screenshot_key.h"
#include "host/window/sdl_screen.h"
#include "host/window/title_notes.h"
#include "host/window/window_recorder.h"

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
// How long the last picture stays when the program ends, at speed 1.
constexpr double kLastPictureNs = 3e9;

// --screenshot and --text, once: when the key script has been typed and the
// program waits for the next key, the moment a headless run of the same keys
// ends; or at the end, if the program ends before.
class ScriptOutputs {
public:
    ScriptOutputs(HeadlessRun outputs, TitleNotes& notes) : outputs_(std::move(outputs)), notes_(notes) {}

    void write(const display::Display& display) {
        if (std::exchange(written_, true)) return;
        if (auto failure = writeEndOutputs(display, outputs_)) notes_.tellFailure(*failure);
    }

private:
    HeadlessRun outputs_;
    TitleNotes& notes_;
    bool written_ = false;
};

// The parts the window's host works with: what it types, tells, saves and records.
struct WindowParts {
    ScriptedKeys& keys;
    TitleNotes& notes;
    WindowRecorder& recorder;
    ScreenshotKey& screenshots;
    ScriptOutputs& outputs;
};

// The window's events, and its pace: real time kept in step with virtual time.
class WindowHost final : public display::KeySource, public display::PacingListener {
public:
    WindowHost(display::Machine& machine, SdlScreen& screen, double speed, WindowParts parts)
        : machine_(machine), screen_(screen), presenter_(screen), parts_(parts), pacer_(speed), speed_(speed) {
        lastEventPollNs_ = presenter_.lastPresentNs();
        pacer_.restart(lastEventPollNs_, machine_.clock.nowNs());
    }

    // The program waits for a key: show the screen, then sleep in the event
    // wait until a key arrives. Virtual time then goes on from that moment.
    // While the key script lasts, its next key is typed instead, as in a
    // headless run (with its shot); the real keyboard goes on after it.
    void keyboardIdle(display::Keyboard& keyboard) override {
        handlePendingEvents();
        if (keyboard.waiting() == 0) {
            presenter_.presentIfChanged(machine_.display.framebuffer());
            if (parts_.keys.done()) parts_.outputs.write(machine_.display);
            parts_.recorder.keyWait(parts_.keys);
            // A shot that cannot be written ends the program from inside its wait.
            if (!parts_.keys.done())
                if (auto failure = parts_.keys.typeNext(machine_, keyboard)) throw *failure;
            while (keyboard.waiting() == 0) waitForEvents(kKeyWaitSliceMs);
            parts_.recorder.waitEnded();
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
        parts_.recorder.timeAdvanced(nowNs);
        std::int64_t now = realNowNs();
        if (now - lastEventPollNs_ >= kEventPollIntervalNs) handlePendingEvents();
        for (;;) {
            if (presenter_.due(now)) presenter_.presentIfChanged(machine_.display.framebuffer());
            const std::int64_t wait = pacer_.waitNs(now, nowNs);
            if (wait < kNsPerMs) return;
            const std::int64_t untilPresent = presenter_.untilDueNs(now);
            waitForEvents(static_cast<int>(std::max(std::min(wait, untilPresent), kNsPerMs) / kNsPerMs));
            now = realNowNs();
        }
    }

private:
    void presentNow() { presenter_.presentNow(machine_.display.framebuffer()); }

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
        parts_.notes.expire(lastEventPollNs_);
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
        if (parts_.keys.done()) machine_.keyboard.press(keyText);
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
        if (meaning.command == WindowCommand::screenshot) parts_.screenshots.take(machine_.display.framebuffer());
        if (meaning.command == WindowCommand::toggleRecording) parts_.recorder.toggle();
    }

    display::Machine& machine_;
    SdlScreen& screen_;
    Presenter presenter_;
    WindowParts parts_;
    RealTimePacer pacer_;
    double speed_;
    std::int64_t lastEventPollNs_ = 0;
    bool stoppedByWindow_ = false;
    bool fullscreenPending_ = false;
    bool textReplaced_ = false;
    int keysDown_ = 0;  // keys pressed in the window, but the window's own
};

}  // namespace

display::ExitStatus runWindowed(display::Machine& machine, const Options& options) {
    // A recording asked for from the start of a lesson is not lost at its end.
    if (!options.recordPath.empty())
        if (auto failure = folderTakesFiles(options.recordPath)) {
            tell(*failure);
            return failure->status;
        }
    auto screen = SdlScreen::open();
    if (!screen) {
        tell(screen.failure());
        return screen.failure().status;
    }
    HeadlessRun outputs;
    outputs.screenshotPath = options.screenshotPath;
    outputs.textPath = options.textPath;
    outputs.shape = options.aspect ? PictureShape::aspect : PictureShape::raw;
    outputs.shotsDir = options.shotsDir;
    outputs.replaceShots = options.replaceShots;
    const auto pictures = picturesFolder(options.outputDir);
    // The window keeps a results log unless told not to.
    std::optional<ResultsLog> results;
    const bool byDefault = options.resultsPath.empty();
    const std::string resultsPath = byDefault ? defaultResultsPath() : options.resultsPath;
    if (!resultsPath.empty() && resultsPath != "none") results.emplace(resultsPath, ResultsLog::localNow, byDefault);
    return tellingFailures([&]() -> Result<display::ExitStatus> {
        outputs.recordFromKey = options.recordFromKey;
        auto keys = scriptedKeysOf(options.keys, outputs);
        if (!keys) return keys.failure();
        TitleNotes notes(**screen);
        ScriptOutputs scriptOutputs(outputs, notes);
        ScreenshotKey screenshots(pictures, notes);
        WindowRecorder recorder(machine, notes,
                                {pictures, RecordingShape{options.recordScale, options.aspect}, options.recordPath,
                                 options.recordFromKey});
        WindowHost host(machine, **screen, options.speed, {*keys, notes, recorder, screenshots, scriptOutputs});
        const display::ExitStatus status = app::runProgram(machine, host, &host, results ? &*results : nullptr);
        recorder.stop();
        scriptOutputs.write(machine.display);
        if (status == display::ExitStatus::ended && !host.stoppedByWindow()) host.showLastPicture();
        return notes.aFileFailed() ? display::ExitStatus::fileUnusable : status;
    });
}

}  // namespace host

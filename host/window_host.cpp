#include "host/window_host.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <iostream>

#include "app/run_program.h"
#include "display/program_stop.h"
#include "host/key_translation.h"
#include "host/real_time_pacer.h"
#include "host/screenshot_file.h"
#include "host/sdl_screen.h"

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

std::int64_t realNowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

class WindowHost final : public display::KeySource, public display::PacingListener {
public:
    WindowHost(display::Machine& machine, SdlScreen& screen, double speed)
        : machine_(machine), screen_(screen), pacer_(speed) {
        shown_.fill(0);
        screen_.present(shown_);
        lastPresentNs_ = lastEventPollNs_ = realNowNs();
        pacer_.restart(lastPresentNs_, machine_.clock.nowNs());
    }

    // The program waits for a key: show the screen, then sleep in the event
    // wait until a key arrives. Virtual time then goes on from that moment.
    void keyboardIdle(display::Keyboard& keyboard) override {
        handlePendingEvents();
        if (keyboard.waiting() == 0) {
            presentIfChanged();
            while (keyboard.waiting() == 0) waitForEvents(kKeyWaitSliceMs);
        }
        pacer_.restart(realNowNs(), machine_.clock.nowNs());
    }

    // The program draws or counts: look at the events now and then, show
    // the screen once a refresh, and sleep until real time catches up.
    void virtualTimeAdvanced(std::int64_t nowNs) override {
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

    void handleEvent(const SDL_Event& event) {
        switch (event.type) {
        case SDL_QUIT:  // the window closed, or SIGINT / SIGTERM
            throw display::ProgramStop{display::ExitStatus::ended};
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) throw display::ProgramStop{display::ExitStatus::ended};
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
            for (const auto& key : translateTextInput(event.text.text)) machine_.keyboard.press(key);
            break;
        default:
            break;
        }
    }

    void handleKeyDown(const SDL_KeyboardEvent& key) {
        const auto modifiers = static_cast<unsigned>(key.keysym.mod);
        const KeyMeaning meaning =
            translateKeyDown(key.keysym.sym, {(modifiers & KMOD_ALT) != 0, (modifiers & KMOD_NUM) != 0});
        if (!meaning.keyText.empty()) machine_.keyboard.press(meaning.keyText);
        if (key.repeat) return;  // holding F11 or F12 does it once
        if (meaning.command == WindowCommand::toggleFullscreen) fullscreenPending_ = !fullscreenPending_;
        if (meaning.command == WindowCommand::screenshot) takeScreenshot();
    }

    void takeScreenshot() {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        std::error_code ec;
        const auto folder = std::filesystem::current_path(ec);
        const auto shot = saveScreenshot(ec ? std::filesystem::path(".") : folder, local,
                                         machine_.display.framebuffer());
        if (shot.saved)
            std::cerr << "surface-tension: the screen is saved in " << shot.path.string() << '\n';
        else
            std::cerr << "surface-tension: cannot save the screen in " << shot.path.string() << ": " << shot.error
                      << '\n';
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
    RealTimePacer pacer_;
    display::Framebuffer shown_{};
    std::int64_t lastPresentNs_ = 0;
    std::int64_t presentGapNs_ = 0;
    std::int64_t lastEventPollNs_ = 0;
    bool fullscreenPending_ = false;
};

}  // namespace

display::ExitStatus runWindowed(display::Machine& machine, const Options& options) {
    std::string error;
    const auto screen = SdlScreen::open(error);
    if (!screen) {
        std::cerr << "surface-tension: cannot open a window: " << error << "; --headless runs without a window\n";
        return display::ExitStatus::fileUnusable;
    }
    WindowHost host(machine, *screen, options.speed);
    return app::runProgram(machine, host, &host);
}

}  // namespace host

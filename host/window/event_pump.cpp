#include "host/window/event_pump.h"

#include <utility>

#include "display/display.h"
#include "display/program_stop.h"
#include "host/realtime/event_waits.h"
#include "host/realtime/key_translation.h"
#include "host/realtime/window_geometry.h"
#include "host/window/real_now.h"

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

bool isModifierKey(SDL_Scancode scancode) {
    return (scancode >= SDL_SCANCODE_LCTRL && scancode <= SDL_SCANCODE_RGUI) || scancode == SDL_SCANCODE_CAPSLOCK ||
           scancode == SDL_SCANCODE_NUMLOCKCLEAR || scancode == SDL_SCANCODE_MODE;
}

}  // namespace

void EventPump::handlePending() {
    lastPollNs_ = realNowNs();
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleEvent(event);
    if (stopSignals_.arrived()) stopByWindow();
    commands_.eventsHandled(lastPollNs_);
}

void EventPump::waitForEvents(int timeoutMs) {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, timeoutMs)) handleEvent(event);
    handlePending();
}

void EventPump::waitUntil(std::int64_t dueNs) {
    const std::int64_t now = realNowNs();
    std::int64_t due = soonerDueNs(dueNs, commands_.nextExpiryNs());
    // Were there no pipe for the signals, their flag would be seen only here.
    if (!signalWakeup_.working()) due = soonerDueNs(due, now + std::int64_t{kSignalLookMs} * 1'000'000);
    SDL_Event event;
    const auto timeoutMs = untilDueMs(now, due);
    if (timeoutMs ? SDL_WaitEventTimeout(&event, *timeoutMs) : SDL_WaitEvent(&event)) handleEvent(event);
    handlePending();
}

void EventPump::waitForKey() {
    for (;;) {
        typePointedKey();
        if (keyboard_.waiting() != 0) return;
        waitUntil(0);
    }
}

// Called while the program waits for a key: the point is read against the
// screen it waits on, and its keys go in as the program takes them.
void EventPump::typePointedKey() {
    if (!script_.done() || keyboard_.waiting() != 0) return;
    if (pointedKeys_.empty() && point_) {
        for (auto& key : pointing_.keysFor(point_->at, point_->pixel, app::kFingertipReach))
            pointedKeys_.push_back(std::move(key));
        point_.reset();
    }
    if (!pointedKeys_.empty()) {
        keyboard_.press(pointedKeys_.front());
        pointedKeys_.pop_front();
        return;
    }
    for (; !keysAfterPoint_.empty(); keysAfterPoint_.pop_front()) keyboard_.press(keysAfterPoint_.front());
}

// The window's point (in its own coordinates) in the drawable's pixels,
// which differ on a screen of high density, then on the picture, with the
// size a picture pixel is shown at in window points: a click off every
// place reaches as far as a fingertip would (app::nearestKeys), on the black
// bars too. A point while the last one is still typing, or while keys wait,
// is lost.
void EventPump::handleButtonDown(const SDL_MouseButtonEvent& button) {
    if (commands_.promptOpen()) return;
    if (commands_.helpOpen()) {
        commands_.closeHelp();
        return;
    }
    if (button.button != SDL_BUTTON_LEFT || !script_.done() || point_ || !pointedKeys_.empty()) return;
    SDL_Window* window = SDL_GetWindowFromID(button.windowID);
    SDL_Renderer* renderer = window ? SDL_GetRenderer(window) : nullptr;
    if (!renderer) return;
    int windowWidth = 0, windowHeight = 0, drawableWidth = 0, drawableHeight = 0;
    SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    if (SDL_GetRendererOutputSize(renderer, &drawableWidth, &drawableHeight) != 0 || windowWidth <= 0 ||
        windowHeight <= 0)
        return;
    const Rect picture = pictureArea({drawableWidth, drawableHeight});
    if (picture.width <= 0 || picture.height <= 0) return;
    // The middle of the drawable pixel under the window's point.
    const double x = (static_cast<double>(button.x) + 0.5) * drawableWidth / windowWidth;
    const double y = (static_cast<double>(button.y) + 0.5) * drawableHeight / windowHeight;
    const double perPixelX = static_cast<double>(picture.width) / display::kScreenWidth;
    const double perPixelY = static_cast<double>(picture.height) / display::kScreenHeight;
    point_ = Point{{(x - picture.x) / perPixelX, (y - picture.y) / perPixelY},
                   {perPixelX * windowWidth / drawableWidth, perPixelY * windowHeight / drawableHeight}};
}

void EventPump::handleEvent(const SDL_Event& event) {
    if (event.type != SDL_TEXTINPUT) textOfHelpKey_ = false;
    switch (event.type) {
    case SDL_QUIT:  // the window closed, or a signal came before the pump was made
        stopByWindow();
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) stopByWindow();
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            commands_.repaint();
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        commands_.renewTargets();
        break;
    case SDL_KEYDOWN:
        handleKeyDown(event.key);
        break;
    case SDL_MOUSEBUTTONDOWN:
        handleButtonDown(event.button);
        break;
    case SDL_TEXTINPUT:
        if (std::exchange(textOfHelpKey_, false) || std::exchange(textReplaced_, false)) break;
        if (commands_.promptOpen()) {
            commands_.typeIntoPrompt(event.text.text);
            break;
        }
        for (const auto& key : translateTextInput(event.text.text)) press(key);
        break;
    default:
        break;
    }
}

bool EventPump::keyForHelp(const SDL_KeyboardEvent& key) {
    if (commands_.helpOpen()) {
        textOfHelpKey_ = true;
        // Ctrl, Shift or Alt alone (the start of Ctrl+F12, of Alt+Tab) leave
        // it open, and so do the repeats of a key held down.
        if (!key.repeat && !isModifierKey(key.keysym.scancode)) commands_.closeHelp();
        return true;
    }
    if (key.keysym.sym != SDLK_F1) return false;
    if (!key.repeat) commands_.openHelp();
    return true;
}

// While the name prompt is up it takes Backspace, Enter and Esc (its letters
// come as text input); the window's own commands still work, and no other
// key goes anywhere.
bool EventPump::keyForPrompt(const SDL_KeyboardEvent& key) {
    if (!commands_.promptOpen()) return false;
    switch (key.keysym.sym) {
    case SDLK_BACKSPACE:
        commands_.eraseInPrompt();
        return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        if (!key.repeat) commands_.acceptPrompt();
        return true;
    case SDLK_ESCAPE:
        if (!key.repeat) commands_.leavePrompt();
        return true;
    default:
        break;
    }
    const auto modifiers = static_cast<unsigned>(key.keysym.mod);
    const KeyMeaning meaning =
        translateKeyDown(key.keysym.sym,
                         {(modifiers & KMOD_ALT) != 0, (modifiers & KMOD_NUM) != 0, (modifiers & KMOD_CTRL) != 0});
    if (!key.repeat) commands_.run(meaning.command);
    return true;
}

void EventPump::handleKeyDown(const SDL_KeyboardEvent& key) {
    if (keyForPrompt(key)) return;
    if (keyForHelp(key)) return;
    const auto modifiers = static_cast<unsigned>(key.keysym.mod);
    // The keypad's decimal key is known by its place: a layout may give
    // it the comma's key code.
    const int keycode = key.keysym.scancode == SDL_SCANCODE_KP_PERIOD ? SDLK_KP_PERIOD : key.keysym.sym;
    const KeyMeaning meaning = translateKeyDown(keycode, {(modifiers & KMOD_ALT) != 0, (modifiers & KMOD_NUM) != 0,
                                                          (modifiers & KMOD_CTRL) != 0});
    textReplaced_ = meaning.replacesText;
    if (!meaning.keyText.empty()) press(meaning.keyText);
    if (key.repeat) return;  // holding F11 or F12 does it once
    if (meaning.command == WindowCommand::none) ++keysDown_;
    commands_.run(meaning.command);
}

// A key of the pupil's, unless the key script is still typing.
void EventPump::press(const std::string& keyText) {
    if (!script_.done()) return;
    if (point_ || !pointedKeys_.empty() || !keysAfterPoint_.empty()) keysAfterPoint_.push_back(keyText);
    else keyboard_.press(keyText);
}

void EventPump::stopByWindow() {
    stoppedByWindow_ = true;
    throw display::ProgramStop{display::ExitStatus::ended};
}

}  // namespace host

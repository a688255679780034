// The window's events: keys go into the program's keyboard queue (unless the
// key script is still typing) or become the window's commands; the window's
// closing and SIGTERM, SIGINT and SIGHUP end the run. The left button (or a
// tap) on the picture types the keys the program's pointing gives for the
// text cell under it, once the key script is typed. F1 opens the help
// panel; while it is open, any key but a modifier alone, or a click, closes
// it and goes no further: not to the program, nor to the window's commands.
// While the name prompt is up, the keys go into the name (host/window/
// pupil_prompt.h), a click goes nowhere, and nothing reaches the program.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "app/pointing.h"
#include "display/keyboard.h"
#include "host/headless/scripted_keys.h"
#include "host/headless/stop_signals.h"
#include "host/realtime/window_geometry.h"
#include "host/window/signal_wakeup.h"
#include "host/window/window_commands.h"

namespace host {

class EventPump {
public:
    // `startNs`: the real time the window was first looked at.
    EventPump(display::Keyboard& keyboard, const ScriptedKeys& script, WindowCommands& commands,
              const app::Pointing& pointing, std::int64_t startNs)
        : keyboard_(keyboard), script_(script), commands_(commands), pointing_(pointing), lastPollNs_(startNs) {}

    // Handles the events that have come; ProgramStop when one ends the run.
    void handlePending();
    // Sleeps until an event comes, `timeoutMs` at most, then handles the
    // events that have come.
    void waitForEvents(int timeoutMs);
    // Sleeps until an event comes, real time `dueNs` (0: none) or the next
    // moment the window's notes or what stands over the picture go by
    // themselves, whichever is first, then handles the events that have come.
    void waitUntil(std::int64_t dueNs);
    // Sleeps in the event wait until the keyboard queue holds a key; the
    // keys of a point go in one at a time, each when the queue is empty.
    void waitForKey();

    // The real time the events were last looked at.
    std::int64_t lastPollNs() const { return lastPollNs_; }
    // Keys pressed in the window, but the window's own.
    int keysDown() const { return keysDown_; }
    // Whether the run was ended by the window (closed, or a signal) rather
    // than by the program.
    bool stoppedByWindow() const { return stoppedByWindow_; }

private:
    void handleEvent(const SDL_Event& event);
    void handleKeyDown(const SDL_KeyboardEvent& key);
    // Whether the key went to the help panel (F1 opening it, or any key closing it).
    bool keyForHelp(const SDL_KeyboardEvent& key);
    // Whether the key went to the name prompt (every key does while it is up).
    bool keyForPrompt(const SDL_KeyboardEvent& key);
    void press(const std::string& keyText);
    void handleButtonDown(const SDL_MouseButtonEvent& button);
    void typePointedKey();
    [[noreturn]] void stopByWindow();

    display::Keyboard& keyboard_;
    const ScriptedKeys& script_;
    WindowCommands& commands_;
    const app::Pointing& pointing_;
    std::int64_t lastPollNs_;
    // A point not yet turned into keys (that waits for the program to ask
    // for a key, so that its screen and state are those it points at), and
    // the keys of the last one not yet typed.
    struct Point {
        app::PicturePoint at;
        app::ShownPixel pixel;
    };
    std::optional<Point> point_;
    std::deque<std::string> pointedKeys_;
    // The pupil's keys pressed while a point was still typing: they go in
    // after its keys, in the order pressed (a tap on a cell, then a digit,
    // puts the digit in that cell).
    std::deque<std::string> keysAfterPoint_;
    bool stoppedByWindow_ = false;
    bool textReplaced_ = false;
    // The text input of the key that closed the help panel is not typed
    // either: SDL sends it right after the key, before any other event.
    bool textOfHelpKey_ = false;
    int keysDown_ = 0;
    // Caught here rather than by SDL, which turns only SIGINT and SIGTERM into
    // its quit event and leaves SIGHUP to end the process, recording and all.
    // One the window was started with ignored stays so, as SDL leaves it.
    // Each wakes the event wait; the handlers go before the pipe they write to.
    SignalWakeup signalWakeup_;
    StopSignals stopSignals_{true, signalWakeup_.signalFd()};
};

}  // namespace host

// The window's events: keys go into the program's keyboard queue (unless the
// key script is still typing) or become the window's commands; the window's
// closing and SIGTERM, SIGINT and SIGHUP end the run.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

#include "display/keyboard.h"
#include "host/headless/scripted_keys.h"
#include "host/headless/stop_signals.h"
#include "host/window/window_commands.h"

namespace host {

class EventPump {
public:
    // `startNs`: the real time the window was first looked at.
    EventPump(display::Keyboard& keyboard, const ScriptedKeys& script, WindowCommands& commands, std::int64_t startNs)
        : keyboard_(keyboard), script_(script), commands_(commands), lastPollNs_(startNs) {}

    // Handles the events that have come; ProgramStop when one ends the run.
    void handlePending();
    // Sleeps until an event comes, `timeoutMs` at most, then handles the
    // events that have come.
    void waitForEvents(int timeoutMs);
    // Sleeps in the event wait until the keyboard queue holds a key.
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
    void press(const std::string& keyText);
    [[noreturn]] void stopByWindow();

    display::Keyboard& keyboard_;
    const ScriptedKeys& script_;
    WindowCommands& commands_;
    std::int64_t lastPollNs_;
    bool stoppedByWindow_ = false;
    bool textReplaced_ = false;
    int keysDown_ = 0;
    // Caught here rather than by SDL, which turns only SIGINT and SIGTERM into
    // its quit event and leaves SIGHUP to end the process, recording and all.
    // One the window was started with ignored stays so, as SDL leaves it.
    StopSignals stopSignals_{true};
};

}  // namespace host

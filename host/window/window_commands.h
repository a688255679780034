// What the window's own keys and events do: the fullscreen switch, the
// screenshot, the recording, the picture painted again, and the title's
// notes that run out.
#pragma once

#include <cstdint>

#include "display/display.h"
#include "host/realtime/key_translation.h"
#include "host/window/fullscreen_switch.h"
#include "host/window/presenter.h"
#include "host/window/screenshot_key.h"
#include "host/window/title_notes.h"
#include "host/window/window_recorder.h"

namespace host {

struct CommandParts {
    Presenter& picture;
    FullscreenSwitch& fullscreen;
    ScreenshotKey& screenshots;
    WindowRecorder& recorder;
    TitleNotes& notes;
};

class WindowCommands {
public:
    // `framebuffer`: the machine's screen, as F12 saves it.
    WindowCommands(const display::Framebuffer& framebuffer, CommandParts parts)
        : framebuffer_(framebuffer), parts_(parts) {}

    void run(WindowCommand command);
    // The window was uncovered or resized.
    void repaint() { parts_.picture.presentNow(); }
    // The graphics device was reset.
    void renewTargets() { parts_.picture.renewTargets(); }
    // A batch of events is handled, at real time `nowNs`.
    void eventsHandled(std::int64_t nowNs);

private:
    const display::Framebuffer& framebuffer_;
    CommandParts parts_;
};

}  // namespace host

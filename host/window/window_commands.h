// What the window's own keys and events do: the fullscreen switch, the
// screenshot, the recording, the report opened, the help panel, the name prompt, the picture painted again, and
// the notes and what stands over the picture that run out.
#pragma once

#include <cstdint>
#include <string_view>

#include "display/display.h"
#include "host/overlay/overlay.h"
#include "host/realtime/key_translation.h"
#include "host/window/fullscreen_switch.h"
#include "host/window/help_key.h"
#include "host/window/presenter.h"
#include "host/window/pupil_prompt.h"
#include "host/window/report_key.h"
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
    HelpKey& help;
    PupilPrompt& pupil;
    overlay::Overlay& overlay;
    ReportKey& report;
};

class WindowCommands {
public:
    // `framebuffer`: the machine's screen, as F12 saves it.
    WindowCommands(const display::Framebuffer& framebuffer, CommandParts parts)
        : framebuffer_(framebuffer), parts_(parts) {}

    void run(WindowCommand command);
    // F1: the help panel for the screen shown now.
    void openHelp() { parts_.help.open(); }
    // Any key or a click while the panel is open closes it and does nothing else.
    void closeHelp() { parts_.help.close(); }
    bool helpOpen() const { return parts_.help.isOpen(); }
    // The name prompt while it is up: the keys it takes.
    bool promptOpen() const { return parts_.pupil.isOpen(); }
    void typeIntoPrompt(std::string_view utf8) { parts_.pupil.type(utf8); }
    void eraseInPrompt() { parts_.pupil.erase(); }
    void acceptPrompt() { parts_.pupil.accept(); }
    void leavePrompt() { parts_.pupil.leave(); }
    // The window was uncovered or resized.
    void repaint() { parts_.picture.repaintWhole(); }
    // The graphics device was reset.
    void renewTargets() { parts_.picture.renewTargets(); }
    // A batch of events is handled, at real time `nowNs`.
    void eventsHandled(std::int64_t nowNs);
    // The real time a note or what stands over the picture next goes by
    // itself, when eventsHandled must be called; 0 for none.
    std::int64_t nextExpiryNs() const;

private:
    const display::Framebuffer& framebuffer_;
    CommandParts parts_;
};

}  // namespace host

#include "host/window/window_commands.h"

#include "host/realtime/event_waits.h"

namespace host {

void WindowCommands::run(WindowCommand command) {
    switch (command) {
    case WindowCommand::none:
        break;
    case WindowCommand::toggleFullscreen:
        parts_.fullscreen.ask();
        break;
    case WindowCommand::screenshot:
        parts_.screenshots.take(framebuffer_);
        break;
    case WindowCommand::toggleRecording:
        parts_.recorder.toggle();
        break;
    case WindowCommand::openReport:
        parts_.report.open();
        break;
    }
}

void WindowCommands::eventsHandled(std::int64_t nowNs) {
    parts_.fullscreen.applyPending();
    parts_.notes.expire(nowNs);
    // The hint or a notice went, or a notice came: the window shows it at
    // once, also while the program waits for a key.
    parts_.overlay.expire(nowNs);
    if (parts_.overlay.changed()) parts_.picture.presentNow();
}

std::int64_t WindowCommands::nextExpiryNs() const {
    return soonerDueNs(parts_.notes.nextExpiryNs(), parts_.overlay.nextExpiryNs());
}

}  // namespace host

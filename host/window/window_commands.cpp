#include "host/window/window_commands.h"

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
    }
}

void WindowCommands::eventsHandled(std::int64_t nowNs) {
    parts_.fullscreen.applyPending();
    parts_.notes.expire(nowNs);
}

}  // namespace host

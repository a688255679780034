// F11 and Alt+Enter. A change of fullscreen takes a tenth of a second or more
// (without a window manager, SDL waits for one in vain): the toggles asked for
// while one is under way, or in one batch of events, are one toggle or none,
// made after every event before them, a close or a signal included, is handled.
#pragma once

#include "host/window/presenter.h"
#include "host/window/sdl_screen.h"

namespace host {

class FullscreenSwitch {
public:
    FullscreenSwitch(SdlScreen& screen, Presenter& picture) : screen_(screen), picture_(picture) {}

    // A toggle is asked for; two cancel out.
    void ask() { pending_ = !pending_; }
    // The batch of events is handled: the toggle left over, if one is, is made.
    void applyPending();

private:
    SdlScreen& screen_;
    Presenter& picture_;
    bool pending_ = false;
};

}  // namespace host

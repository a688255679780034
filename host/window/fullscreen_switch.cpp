/*
 * Makes the leftover fullscreen toggle, then repaints the whole window.
 */
#include "host/window/fullscreen_switch.h"

namespace host {

void FullscreenSwitch::applyPending() {
    if (!pending_) return;
    pending_ = false;
    screen_.toggleFullscreen();
    picture_.repaintWhole();
}

}  // namespace host

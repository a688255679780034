// Painting the machine's screen into the window: once a refresh at most, and
// where painting is slow (no graphics card, a busy machine) less often, so
// that it never takes more than half the time and the animations keep their pace.
// What stands over the picture (the help panel, the hint, a notice) is
// painted over each frame, never into the machine's screen.
#pragma once

#include <cstdint>

#include "display/display.h"
#include "host/overlay/overlay.h"
#include "host/window/sdl_screen.h"

namespace host {

class Presenter {
public:
    // The window starts black; `framebuffer` is the screen it shows from
    // then on, with `overlay` over it.
    Presenter(SdlScreen& screen, const display::Framebuffer& framebuffer, overlay::Overlay& overlay);

    // Paints what changed since the last present, now.
    void presentNow();
    // Paints the whole window again, now: it was uncovered, resized, or went
    // to or from fullscreen.
    void repaintWhole();
    // The screen or what stands over it changed since the last present.
    void presentIfChanged();
    // The render targets were lost: new ones, and the picture painted again.
    void renewTargets();

    // Whether a refresh has gone by since the last present, at real time `nowNs`.
    bool due(std::int64_t nowNs) const { return nowNs - lastPresentNs_ >= presentGapNs_; }
    // How long from `nowNs` until the next present is due.
    std::int64_t untilDueNs(std::int64_t nowNs) const { return lastPresentNs_ + presentGapNs_ - nowNs; }
    std::int64_t lastPresentNs() const { return lastPresentNs_; }

private:
    void present(SdlScreen::Repaint repaint);

    SdlScreen& screen_;
    const display::Framebuffer& framebuffer_;
    overlay::Overlay& overlay_;
    display::Framebuffer shown_{};  // the machine's screen as last painted, without the overlay
    std::int64_t lastPresentNs_ = 0;
    std::int64_t presentGapNs_ = 0;
};

}  // namespace host

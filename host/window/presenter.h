// Painting the machine's screen into the window: once a refresh at most, and
// where painting is slow (no graphics card, a busy machine) less often, so
// that it never takes more than half the time and the animations keep their pace.
#pragma once

#include <cstdint>

#include "display/display.h"
#include "host/window/sdl_screen.h"

namespace host {

class Presenter {
public:
    // The window starts black; `framebuffer` is the screen it shows from then on.
    Presenter(SdlScreen& screen, const display::Framebuffer& framebuffer);

    void presentNow();
    void presentIfChanged();
    // The render targets were lost: new ones, and the picture painted again.
    void renewTargets();

    // Whether a refresh has gone by since the last present, at real time `nowNs`.
    bool due(std::int64_t nowNs) const { return nowNs - lastPresentNs_ >= presentGapNs_; }
    // How long from `nowNs` until the next present is due.
    std::int64_t untilDueNs(std::int64_t nowNs) const { return lastPresentNs_ + presentGapNs_ - nowNs; }
    std::int64_t lastPresentNs() const { return lastPresentNs_; }

private:
    SdlScreen& screen_;
    const display::Framebuffer& framebuffer_;
    display::Framebuffer shown_{};
    std::int64_t lastPresentNs_ = 0;
    std::int64_t presentGapNs_ = 0;
};

}  // namespace host

// Painting the screen into the window: once a refresh at most, and where
// painting is slow (no graphics card, a busy machine) less often, so that it
// never takes more than half the time and the animations keep their pace.
#pragma once

#include <algorithm>
#include <cstdint>

#include "display/display.h"
#include "host/window/real_now.h"
#include "host/window/sdl_screen.h"

namespace host {

class Presenter {
public:
    // The window starts black.
    explicit Presenter(SdlScreen& screen) : screen_(screen) {
        shown_.fill(0);
        screen_.present(shown_);
        lastPresentNs_ = realNowNs();
    }

    void presentNow(const display::Framebuffer& framebuffer) {
        const std::int64_t start = realNowNs();
        shown_ = framebuffer;
        screen_.present(shown_);
        lastPresentNs_ = realNowNs();
        presentGapNs_ = std::max(screen_.refreshIntervalNs(), 2 * (lastPresentNs_ - start));
    }

    void presentIfChanged(const display::Framebuffer& framebuffer) {
        if (framebuffer == shown_) {
            lastPresentNs_ = realNowNs();
            return;
        }
        presentNow(framebuffer);
    }

    // Whether a refresh has gone by since the last present, at real time `nowNs`.
    bool due(std::int64_t nowNs) const { return nowNs - lastPresentNs_ >= presentGapNs_; }
    // How long from `nowNs` until the next present is due.
    std::int64_t untilDueNs(std::int64_t nowNs) const { return lastPresentNs_ + presentGapNs_ - nowNs; }
    std::int64_t lastPresentNs() const { return lastPresentNs_; }

private:
    SdlScreen& screen_;
    display::Framebuffer shown_{};
    std::int64_t lastPresentNs_ = 0;
    std::int64_t presentGapNs_ = 0;
};

}  // namespace host

/*
 * Copies the machine's screen, paints it with the overlay on top, and times the work to set how
 * long the next present should wait.
 */
#include "host/window/presenter.h"

#include <algorithm>

#include "host/window/real_now.h"

namespace host {

Presenter::Presenter(SdlScreen& screen, const display::Framebuffer& framebuffer, overlay::Overlay& overlay)
    : screen_(screen), framebuffer_(framebuffer), overlay_(overlay) {
    shown_.fill(0);
    screen_.present(shown_, SdlScreen::Repaint::whole);
    lastPresentNs_ = realNowNs();
}

void Presenter::presentNow() { present(SdlScreen::Repaint::changed); }

void Presenter::repaintWhole() { present(SdlScreen::Repaint::whole); }

void Presenter::present(SdlScreen::Repaint repaint) {
    const std::int64_t start = realNowNs();
    shown_ = framebuffer_;
    screen_.present(overlay_.over(shown_), repaint);
    lastPresentNs_ = realNowNs();
    // Twice the painting time keeps painting to half: with a 16 ms refresh, a 5 ms paint gives 16
    // ms, a 20 ms one 40 ms.
    presentGapNs_ = std::max(screen_.refreshIntervalNs(), 2 * (lastPresentNs_ - start));
}

void Presenter::presentIfChanged() {
    if (framebuffer_ == shown_ && !overlay_.changed()) {
        // An unchanged picture also restarts the gap, so due() turns false until another has
        // passed.
        lastPresentNs_ = realNowNs();
        return;
    }
    presentNow();
}

void Presenter::renewTargets() {
    screen_.dropTargets();
    repaintWhole();
}

}  // namespace host

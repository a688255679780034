/*
 * Keeps what stands over the picture and until when, and composes it on request. Calls that change
 * this state set changed_; over() clears it and redraws the layers into composed_. The reference
 * over() returns is the caller's own picture or composed_, which the next composing call
 * overwrites.
 */
#include "host/overlay/overlay.h"

#include <algorithm>
#include <utility>

#include "host/overlay/overlay_drawing.h"
#include "host/overlay/overlay_text.h"

namespace host::overlay {

void Overlay::openPanel(std::vector<PanelLine> lines) {
    panel_ = std::move(lines);
    panelOpen_ = true;
    hintUntilNs_ = 0;
    changed_ = true;
}

void Overlay::closePanel() {
    if (!panelOpen_) return;
    panelOpen_ = false;
    panel_.clear();
    changed_ = true;
}

void Overlay::showNamePrompt(const NamePrompt& prompt) {
    prompt_ = prompt;
    hintUntilNs_ = 0;
    changed_ = true;
}

void Overlay::closeNamePrompt() {
    if (!prompt_) return;
    prompt_.reset();
    changed_ = true;
}

void Overlay::notice(const std::string& text, std::int64_t nowNs) {
    notice_ = overlayText(text);
    // Text and deadline are emptied together: over() tests the text, nextExpiryNs() the time. An
    // empty text takes the standing notice away at once.
    noticeUntilNs_ = notice_.empty() ? 0 : nowNs + kNoticeNs;
    changed_ = true;
}

void Overlay::expire(std::int64_t nowNs) {
    if (hintUntilNs_ != 0 && nowNs >= hintUntilNs_) {
        hintUntilNs_ = 0;
        changed_ = true;
    }
    if (noticeUntilNs_ != 0 && nowNs >= noticeUntilNs_) {
        noticeUntilNs_ = 0;
        notice_.clear();
        changed_ = true;
    }
}

std::int64_t Overlay::nextExpiryNs() const {
    // A deadline of 0 means none, so the larger value is the one still running, or 0 when both are
    // 0; the smaller would hide it.
    if (hintUntilNs_ == 0 || noticeUntilNs_ == 0) return std::max(hintUntilNs_, noticeUntilNs_);
    return std::min(hintUntilNs_, noticeUntilNs_);
}

const display::Framebuffer& Overlay::over(const display::Framebuffer& picture) {
    changed_ = false;
    if (!panelOpen_ && !prompt_ && !hintShown() && notice_.empty()) return picture;
    composed_ = notice_.empty() ? picture : withNotice(picture, notice_);
    if (hintShown()) composed_ = withHint(composed_);
    if (panelOpen_) composed_ = withHelpPanel(composed_, panel_);
    if (prompt_) composed_ = withNamePrompt(composed_, *prompt_);
    return composed_;
}

}  // namespace host::overlay

// What stands over the picture now, and until when: the hint for the first
// seconds of a run, a notice for a few, the help panel until it is closed,
// and the name prompt until it is answered. Times are a host's real time in nanoseconds, given by the caller.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "display/display.h"
#include "host/overlay/help_words.h"
#include "host/overlay/name_prompt.h"

namespace host::overlay {

// How long the hint stays from the first picture, and a notice.
inline constexpr std::int64_t kHintNs = 5'000'000'000;
inline constexpr std::int64_t kNoticeNs = 3'000'000'000;

class Overlay {
public:
    // The hint stands from `firstPictureNs` for kHintNs.
    explicit Overlay(std::int64_t firstPictureNs) : hintUntilNs_(firstPictureNs + kHintNs) {}

    // The panel of `lines` on top of everything; the hint goes for good.
    void openPanel(std::vector<PanelLine> lines);
    void closePanel();
    bool panelOpen() const { return panelOpen_; }

    // The name prompt as `prompt` stands, on top of everything (the panel
    // too); the hint goes for good. Shown again after each key it takes.
    void showNamePrompt(const NamePrompt& prompt);
    void closeNamePrompt();
    bool namePromptShown() const { return prompt_.has_value(); }

    // `text` (UTF-8) over the picture from `nowNs` for kNoticeNs, in place
    // of the notice before it.
    void notice(const std::string& text, std::int64_t nowNs);

    // The hint's or the notice's time is over at `nowNs`: it goes.
    void expire(std::int64_t nowNs);
    // The real time something goes by itself (the hint, a notice); 0 for none.
    std::int64_t nextExpiryNs() const;

    bool hintShown() const { return hintUntilNs_ != 0; }
    const std::string& noticeShown() const { return notice_; }  // code page 866; empty: none

    // `picture` as the host shows it: with the notice, the hint, the panel
    // and the name prompt drawn over it (that order, the prompt on top). The same picture
    // when nothing stands over it.
    const display::Framebuffer& over(const display::Framebuffer& picture);
    // Whether what stands over the picture has changed since the last `over`.
    bool changed() const { return changed_; }

private:
    std::vector<PanelLine> panel_;
    bool panelOpen_ = false;
    std::optional<NamePrompt> prompt_;
    std::int64_t hintUntilNs_;
    std::string notice_;
    std::int64_t noticeUntilNs_ = 0;
    bool changed_ = true;
    display::Framebuffer composed_{};
};

}  // namespace host::overlay

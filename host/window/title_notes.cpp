/*
 * Shows a note in the title and over the picture, then brings the lasting title back when its time
 * is over. noteUntilNs_ links the two: 0 means no note stands, and expire then does nothing.
 */
#include "host/window/title_notes.h"

#include <filesystem>

#include "host/files/utf8_path.h"
#include "host/window/real_now.h"

namespace host {

namespace {

// How long a note stays in the window's title (over the picture it stays
// overlay::kNoticeNs).
constexpr std::int64_t kTitleNoteNs = 2'000'000'000;

}  // namespace

void TitleNotes::note(const std::string& text) {
    const std::int64_t now = realNowNs();
    screen_.showTitleNote(text);
    overlay_.notice(text, now);
    // A note at 5 s stands until 7 s; another before then replaces it and starts its own two
    // seconds.
    noteUntilNs_ = now + kTitleNoteNs;
}

void TitleNotes::setLasting(const std::string& text, bool now) {
    lasting_ = text;
    // Only stored: the title changes when a note next expires.
    if (!now) return;
    noteUntilNs_ = 0;
    screen_.showTitleNote(lasting_);
    if (!lasting_.empty()) overlay_.notice(lasting_, realNowNs());
}

void TitleNotes::expire(std::int64_t nowNs) {
    if (noteUntilNs_ == 0 || nowNs < noteUntilNs_) return;
    noteUntilNs_ = 0;
    screen_.showTitleNote(lasting_);
}

void TitleNotes::tellFailure(const Failure& failure) {
    aFileFailed_ = true;
    tell(failure);
    noteFailure(failure);
}

void TitleNotes::noteFailure(const Failure& failure) {
    note("Не удалось сохранить " + utf8OfPath(pathOfUtf8(failure.path).filename()) + ": " + failure.reason);
}

}  // namespace host

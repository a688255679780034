#include "host/window/title_notes.h"

#include <filesystem>

#include "host/window/real_now.h"

namespace host {

namespace {

// How long "Saved NAME" stays in the window's title.
constexpr std::int64_t kTitleNoteNs = 2'000'000'000;

}  // namespace

void TitleNotes::note(const std::string& text) {
    screen_.showTitleNote(text);
    noteUntilNs_ = realNowNs() + kTitleNoteNs;
}

void TitleNotes::setLasting(const std::string& text, bool now) {
    lasting_ = text;
    if (!now) return;
    noteUntilNs_ = 0;
    screen_.showTitleNote(lasting_);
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
    note("Cannot save " + std::filesystem::path(failure.path).filename().string() + ": " + failure.reason);
}

}  // namespace host

// What the window tells in its title: a note for a while ("Saved NAME"),
// then what stays there ("Recording…" while a recording runs); and a file
// that could not be written, on stderr and in the title, where a pupil sees it.
#pragma once

#include <cstdint>
#include <string>

#include "host/files/failure.h"
#include "host/window/sdl_screen.h"

namespace host {

class TitleNotes {
public:
    explicit TitleNotes(SdlScreen& screen) : screen_(screen) {}

    // A note for a while.
    void note(const std::string& text);
    // What the title shows once the note's while is over; `now` shows it at
    // once, ending a note.
    void setLasting(const std::string& text, bool now);
    // The note's while is over at real time `nowNs`: the lasting title comes back.
    void expire(std::int64_t nowNs);
    // "cannot write PATH: REASON" on stderr, "Cannot save NAME: REASON" in the title.
    void tellFailure(const Failure& failure);
    // "Cannot save NAME: REASON" in the title only, for a file whose failure
    // is told elsewhere and does not change how the program ends (the results log).
    void noteFailure(const Failure& failure);

    // Whether a file the window was to write could not be written.
    bool aFileFailed() const { return aFileFailed_; }

private:
    SdlScreen& screen_;
    std::string lasting_;
    std::int64_t noteUntilNs_ = 0;
    bool aFileFailed_ = false;
};

}  // namespace host

// What the window tells the pupil, in Russian, in its title and over the
// picture: a note for a while ("Снимок сохранён: NAME"), then what stays in
// the title ("Запись в GIF…" while a recording runs); and a file that could
// not be written, on stderr (in English) and in the title and the picture.
#pragma once

#include <cstdint>
#include <string>

#include "host/files/failure.h"
#include "host/overlay/overlay.h"
#include "host/window/sdl_screen.h"

namespace host {

class TitleNotes {
public:
    TitleNotes(SdlScreen& screen, overlay::Overlay& overlay) : screen_(screen), overlay_(overlay) {}

    // A note for a while, in the title and over the picture.
    void note(const std::string& text);
    // What the title shows once the note's while is over; `now` shows it at
    // once, ending a note, and over the picture for a while.
    void setLasting(const std::string& text, bool now);
    // The note's while is over at real time `nowNs`: the lasting title comes back.
    void expire(std::int64_t nowNs);
    // The real time the note's while is over; 0 when no note stands.
    std::int64_t nextExpiryNs() const { return noteUntilNs_; }
    // "cannot write PATH: REASON" on stderr, "Не удалось сохранить NAME:
    // REASON" in the title and over the picture.
    void tellFailure(const Failure& failure);
    // "Не удалось сохранить NAME: REASON" there only, for a file whose failure
    // is told elsewhere and does not change how the program ends (the results log).
    void noteFailure(const Failure& failure);

    // Whether a file the window was to write could not be written.
    bool aFileFailed() const { return aFileFailed_; }

private:
    SdlScreen& screen_;
    overlay::Overlay& overlay_;
    std::string lasting_;
    std::int64_t noteUntilNs_ = 0;
    bool aFileFailed_ = false;
};

}  // namespace host

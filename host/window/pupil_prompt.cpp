/*
 * Carries the question for the pupil's name from toBeAsked through asking to named or unnamed.
 * Typing, erasing and answering work only while asking, and nothing here leads back to toBeAsked,
 * so a second open() does nothing.
 */
#include "host/window/pupil_prompt.h"

namespace host {

void PupilPrompt::open() {
    if (state_ != PupilState::toBeAsked) return;
    state_ = PupilState::asking;
    show();
}

void PupilPrompt::type(std::string_view utf8) {
    if (!isOpen()) return;
    prompt_.type(utf8);
    show();
}

void PupilPrompt::erase() {
    if (!isOpen()) return;
    prompt_.erase();
    show();
}

void PupilPrompt::accept() {
    if (!isOpen()) return;
    prompt_.accept();
    answered();
}

void PupilPrompt::leave() {
    if (!isOpen()) return;
    prompt_.leave();
    answered();
}

void PupilPrompt::show() {
    overlay_.showNamePrompt(prompt_);
    picture_.presentNow();
}

void PupilPrompt::answered() {
    name_ = prompt_.name();
    state_ = name_.empty() ? PupilState::unnamed : PupilState::named;
    overlay_.closeNamePrompt();
    picture_.presentNow();
    // Comes last, so the listener finds the state settled and the prompt closed.
    if (answerListener_) answerListener_(name_);
}

}  // namespace host

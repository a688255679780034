// The window asks for the pupil's name and class once a run, when none was
// given with --pupil: over the picture, the first time the table waits for
// a key (so a pupil who only reads the description or watches the title is
// not asked, and the title's animation is not covered), and at the latest
// before the table's first result is written. The name is never taken from
// an earlier run: a classroom computer serves many pupils.
//
// While the prompt is up no key reaches the program: the letters go into
// the name, Backspace erases, Enter accepts, Esc leaves it empty; F11, F12
// and Ctrl+F12 still do what they always do.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "host/overlay/name_prompt.h"
#include "host/overlay/overlay.h"
#include "host/window/presenter.h"

namespace host {

// Where the run stands with the pupil's name.
enum class PupilState {
    toBeAsked,  // no --pupil, and not asked yet
    asking,     // the prompt is up
    named,      // given with --pupil, or typed
    unnamed,    // asked and left empty, or not asked: the name would go nowhere
};

class PupilPrompt {
public:
    // `given`: the name of --pupil; empty: the run asks, unless the name
    // would go nowhere (`kept` false: neither a report nor a log is written).
    PupilPrompt(overlay::Overlay& overlay, Presenter& picture, std::string given, bool kept)
        : overlay_(overlay), picture_(picture), state_(startState(given, kept)), name_(std::move(given)) {}

    PupilState state() const { return state_; }
    bool isOpen() const { return state_ == PupilState::asking; }
    // The name given or typed; empty when none (yet).
    const std::string& name() const { return name_; }

    // Puts the prompt up, if the run is still to ask.
    void open();
    // The keys while it is up: a text input, Backspace, Enter, Esc.
    void type(std::string_view utf8);
    void erase();
    void accept();
    void leave();

    // Who hears the answer, once, as it is given (empty: none).
    void tellAnswerTo(std::function<void(const std::string&)> listener) { answerListener_ = std::move(listener); }

private:
    static PupilState startState(const std::string& given, bool kept) {
        if (!given.empty()) return PupilState::named;
        return kept ? PupilState::toBeAsked : PupilState::unnamed;
    }
    void show();
    void answered();

    overlay::Overlay& overlay_;
    Presenter& picture_;
    PupilState state_;
    std::string name_;
    overlay::NamePrompt prompt_;
    std::function<void(const std::string&)> answerListener_;
};

}  // namespace host

// The question for the pupil's name and class that a host puts over the
// picture: what has been typed (kept in UTF-8 for the report and the results
// log, shown in code page 866 in the screen's font), Backspace, Enter and Esc.
//
// A character the screen's font cannot show (the code page has no byte for
// it: "і", "é", an emoji) is not taken, and the prompt says so: what the
// pupil sees is then always what the report and the log will hold. So are
// the control characters and the font's pictures (faces, arrows, box
// drawing): a name holds letters, digits, blanks and punctuation.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "host/overlay/help_words.h"

namespace host::overlay {

// The longest name the prompt takes, in characters: it fits one line of the
// prompt, and of the report's heading.
inline constexpr std::size_t kNameLength = 40;

// Why the last character typed was not taken.
enum class NameRefusal {
    none,
    notInFont,  // the screen's font has no such character
    tooLong,    // the name already has kNameLength characters
};

class NamePrompt {
public:
    // Adds the characters of `utf8` (a text input of the keyboard) one by
    // one; one that is refused is left out and named by refusal().
    void type(std::string_view utf8);
    // Backspace: the last character goes.
    void erase();
    // Enter: the answer is what was typed, without blanks at either end.
    void accept();
    // Esc: the answer is no name.
    void leave();

    bool answered() const { return answered_; }
    // What has been typed (UTF-8); once answered, the answer (empty: none).
    const std::string& name() const { return utf8_; }
    // The same in code page 866, one byte for each character.
    const std::string& shown() const { return shown_; }
    NameRefusal refusal() const { return refusal_; }

    bool operator==(const NamePrompt&) const = default;

private:
    std::string utf8_;
    std::string shown_;
    NameRefusal refusal_ = NameRefusal::none;
    bool answered_ = false;
};

// The prompt's lines on its panel: the question, the field (blanks as wide
// as the longest name and its cursor: the drawing fills it), what was refused
// (or a blank line), where the name goes, a rule and the three keys.
std::vector<PanelLine> namePromptLines(const NamePrompt& prompt);
// Which of those lines is the field.
inline constexpr std::size_t kNameFieldLine = 1;

}  // namespace host::overlay

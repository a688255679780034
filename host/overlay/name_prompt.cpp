/*
 * Keeps a typed name in two parallel strings, UTF-8 and code page 866, which gain and lose
 * characters together. Typing filters each decoded character before adding it to both, and erasing
 * takes one character off both. Accepting or leaving sets the answered flag, after which further
 * input changes nothing. The panel lines are built from the refusal alone.
 */
#include "host/overlay/name_prompt.h"

#include "display/cp866.h"

namespace host::overlay {

using namespace display::literals;

namespace {

// Letters, digits, blanks and punctuation: printable ASCII, the code page's
// Cyrillic letters (Ё, Є, Ї, Ў among them) and "№".
bool takenInAName(char32_t c) {
    if (c >= 0x20 && c < 0x7F) return true;
    if (c == U'\u2116') return true;
    // The code page check here is what lets type() dereference cp866ByteOf without testing it.
    return c >= 0x0400 && c <= 0x04FF && display::cp866ByteOf(c).has_value();
}

bool isContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// For "  ab " the first non-blank is at 2 and the last at 3, so two characters are kept.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

void NamePrompt::type(std::string_view utf8) {
    if (answered_) return;
    refusal_ = NameRefusal::none;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const std::size_t start = pos;
        const auto c = display::decodeUtf8(utf8, pos);
        if (!c) {
            refusal_ = NameRefusal::notInFont;
            ++pos;
            continue;
        }
        if (!takenInAName(*c)) {
            // Control characters (a tab, a line end) are no letters at all: left out unsaid.
            if (*c >= 0x20 && *c != 0x7F) refusal_ = NameRefusal::notInFont;
            continue;
        }
        // Counted in shown_, one byte a character: 40 Cyrillic letters already fill 80 bytes of
        // utf8_.
        if (shown_.size() >= kNameLength) {
            refusal_ = NameRefusal::tooLong;
            continue;
        }
        utf8_ += utf8.substr(start, pos - start);
        shown_ += *display::cp866ByteOf(*c);
    }
}

void NamePrompt::erase() {
    if (answered_) return;
    refusal_ = NameRefusal::none;
    if (shown_.empty()) return;
    // One byte goes here but perhaps several from utf8_: for "Я" (D0 AF) the loop drops AF, then
    // the last step drops D0.
    shown_.pop_back();
    while (!utf8_.empty() && isContinuationByte(utf8_.back())) utf8_.pop_back();
    if (!utf8_.empty()) utf8_.pop_back();
}

void NamePrompt::accept() {
    if (answered_) return;
    // A name of blanks alone becomes empty, the same answer as leave() gives.
    utf8_ = trimmed(utf8_);
    shown_ = trimmed(shown_);
    refusal_ = NameRefusal::none;
    answered_ = true;
}

void NamePrompt::leave() {
    if (answered_) return;
    utf8_.clear();
    shown_.clear();
    refusal_ = NameRefusal::none;
    answered_ = true;
}

std::vector<PanelLine> namePromptLines(const NamePrompt& prompt) {
    // A blank, not an empty string: a line with neither keys nor words would count as a rule.
    std::string refused = " ";
    if (prompt.refusal() == NameRefusal::notInFont) refused = "Такого знака нет в шрифте программы"_cp;
    else if (prompt.refusal() == NameRefusal::tooLong)
        refused = std::string("Не длиннее "_cp) + std::to_string(kNameLength) + std::string(" знаков"_cp);
    // The field must stay second, where kNameFieldLine points.
    return {
        {{}, std::string("Введите фамилию, имя и класс:"_cp)},
        {{}, std::string(kNameLength + 1, ' ')},
        {{}, refused},
        {{}, std::string("Они будут в отчёте и в журнале результатов."_cp)},
        {},
        {std::string("Enter"_cp), std::string("готово"_cp)},
        {std::string("Backspace"_cp), std::string("стереть букву"_cp)},
        {std::string("Esc"_cp), std::string("продолжить без имени"_cp)},
    };
}

}  // namespace host::overlay

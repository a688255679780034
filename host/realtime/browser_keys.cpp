/*
 * Gives a browser key event the meaning the window would give it. Events that belong to the
 * browser or to an input method drop out first, then a one-character key takes the text path. What
 * is left is looked up by name and handed to translateKeyDown as a key code, so both front ends
 * share one set of rules.
 */
#include "host/realtime/browser_keys.h"

#include <array>

#include "display/cp866.h"

namespace host::web {

namespace {

struct NamedKey {
    std::string_view name;
    int keycode;
};

constexpr std::array<NamedKey, 15> kNamedKeys = {{
    {"Enter", keycode::enter},
    {"Backspace", keycode::backspace},
    {"Tab", keycode::tab},
    {"Escape", keycode::escape},
    {"Delete", keycode::del},
    {"Insert", keycode::insert},
    {"Home", keycode::home},
    {"End", keycode::end},
    {"PageUp", keycode::pageUp},
    {"PageDown", keycode::pageDown},
    {"ArrowUp", keycode::up},
    {"ArrowDown", keycode::down},
    {"ArrowLeft", keycode::left},
    {"ArrowRight", keycode::right},
    {"F11", keycode::f11},
}};

// F1 to F12: "F" and a number.
int functionKeycode(std::string_view key) {
    if (key.size() < 2 || key.size() > 3 || key[0] != 'F') return 0;
    int number = 0;
    for (const char c : key.substr(1)) {
        if (c < '0' || c > '9') return 0;
        number = number * 10 + (c - '0');
    }
    // The codes of F1 to F10 are consecutive, so "F5" becomes f1 + 4; "F0" and "F13" fall through
    // to 0.
    if (number >= 1 && number <= 10) return keycode::f1 + (number - 1);
    if (number == 11) return keycode::f11;
    if (number == 12) return keycode::f12;
    return 0;
}

int namedKeycode(const BrowserKeyEvent& event) {
    // Both Enter keys have the same name, so the keypad's must be caught before the table, which
    // would answer with the main one.
    if (event.key == "Enter" && event.code == "NumpadEnter") return keycode::keypadEnter;
    for (const auto& named : kNamedKeys)
        if (named.name == event.key) return named.keycode;
    return functionKeycode(event.key);
}

bool isSingleCharacter(std::string_view utf8) {
    std::size_t pos = 0;
    return display::decodeUtf8(utf8, pos) && pos == utf8.size();
}

}  // namespace

KeyMeaning translateBrowserKey(const BrowserKeyEvent& event) {
    if (event.composing || event.key == "Dead" || event.key == "Process") return {};
    const bool shortcut = (event.control || event.meta) && !event.altGraph;
    if (shortcut) return {};
    if (isSingleCharacter(event.key)) {
        const auto keys = translateTextInput(event.key);
        // A character that code page 866 lacks leaves the list empty, and front() needs an
        // element.
        return keys.empty() ? KeyMeaning{} : KeyMeaning{keys.front(), WindowCommand::none};
    }
    // Ctrl is not passed on below, so F12 comes out as the screenshot, not the recording.
    const int keycode = namedKeycode(event);
    if (keycode == 0) return {};
    // The keypad with Num Lock off already arrives as the cursor keys.
    return translateKeyDown(keycode, {event.alt, true});
}

}  // namespace host::web

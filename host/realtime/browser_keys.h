// What a key pressed in the browser means, by the window's rules: the
// KeyboardEvent's `key` names the key (`code` tells the keypad's Enter), and
// every `key` that is a single character is typed as text, so that any
// keyboard layout works. Plain C++: tested without a browser.
#pragma once

#include <string_view>

#include "host/realtime/key_translation.h"

namespace host::web {

struct BrowserKeyEvent {
    std::string_view key;   // KeyboardEvent.key
    std::string_view code;  // KeyboardEvent.code
    bool alt = false;
    bool control = false;
    bool meta = false;
    bool altGraph = false;   // getModifierState("AltGraph"): Ctrl+Alt that types a character
    bool composing = false;  // KeyboardEvent.isComposing: an input method is at work
};

// Nothing (keyText empty, no command) means the key is the browser's: its
// shortcuts with Ctrl or Meta, dead keys, keys the program does not know.
KeyMeaning translateBrowserKey(const BrowserKeyEvent& event);

}  // namespace host::web

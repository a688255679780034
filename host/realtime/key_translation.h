// What a key pressed in the window means: a key text for the program, a
// window command (fullscreen, screenshot, recording), or nothing. Works on SDL's key
// codes as plain numbers, so the table can be tested without a window.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace host {

// SDL's key codes (SDL_Keycode) of the keys the window handles; the window
// back-end checks each against SDL's own header at compile time.
namespace keycode {
constexpr int fromScancode(int scancode) { return scancode | (1 << 30); }
inline constexpr int enter = '\r', escape = 27, backspace = '\b', tab = '\t', del = 127;
inline constexpr int f1 = fromScancode(58), f5 = fromScancode(62), f10 = fromScancode(67), f11 = fromScancode(68),
                     f12 = fromScancode(69);
inline constexpr int insert = fromScancode(73), home = fromScancode(74), pageUp = fromScancode(75),
                     end = fromScancode(77), pageDown = fromScancode(78), right = fromScancode(79),
                     left = fromScancode(80), down = fromScancode(81), up = fromScancode(82);
inline constexpr int keypadEnter = fromScancode(88), keypad1 = fromScancode(89), keypad9 = fromScancode(97),
                     keypad0 = fromScancode(98), keypadPeriod = fromScancode(99);
}  // namespace keycode

enum class WindowCommand { none, toggleFullscreen, screenshot, toggleRecording, openReport };

struct KeyModifiers {
    bool alt = false;
    bool numLock = false;
    bool ctrl = false;
};

struct KeyMeaning {
    std::string keyText;  // for the program's keyboard queue; empty: none
    WindowCommand command = WindowCommand::none;
    // The text input this key goes on to type is not to be typed: the key
    // text stands for it (the keypad's decimal key, which some layouts, the
    // Russian one among them, make a comma).
    bool replacesText = false;
};

// A key going down. Keys that type a character arrive as text input instead
// and mean nothing here, except the few control characters below and the
// keypad's decimal key, which types a point whatever the layout.
KeyMeaning translateKeyDown(int keycode, KeyModifiers modifiers);

// Text typed (UTF-8, in the keyboard layout in force): one key text per
// character that code page 866 has; other characters are dropped.
std::vector<std::string> translateTextInput(std::string_view utf8);

}  // namespace host

#include "host/realtime/key_translation.h"

#include <array>

#include "display/cp866.h"
#include "display/keyboard.h"

namespace host {

namespace {

struct KeyEntry {
    int keycode;
    char code;      // the character, or 0 for a key known by its scan code
    char scanCode;  // for the keys without a character
};

// Control characters and the standard PC scan codes of the keys that type
// no character.
constexpr std::array<KeyEntry, 15> kKeyTable = {{
    {keycode::enter, '\r', 0},
    {keycode::keypadEnter, '\r', 0},
    {keycode::backspace, '\b', 0},
    {keycode::tab, '\t', 0},
    {keycode::escape, 27, 0},
    {keycode::up, 0, display::scan::up},
    {keycode::down, 0, display::scan::down},
    {keycode::left, 0, display::scan::left},
    {keycode::right, 0, display::scan::right},
    {keycode::del, 0, display::scan::del},
    {keycode::insert, 0, display::scan::insert},
    {keycode::home, 0, display::scan::home},
    {keycode::end, 0, display::scan::end},
    {keycode::pageUp, 0, display::scan::pageUp},
    {keycode::pageDown, 0, display::scan::pageDown},
}};
// F1 to F10 are consecutive in both numberings.
static_assert(keycode::f10 - keycode::f1 == display::scan::f10 - display::scan::f1);

std::string functionKey(int keycode) {
    return display::extendedKey(static_cast<char>(display::scan::f1 + (keycode - keycode::f1)));
}

// With Num Lock off the keypad is a second set of cursor keys, 1 to 9 then
// 0 and the decimal point, as on the PC keyboard.
constexpr std::array<char, 11> kKeypadScanCodes = {
    display::scan::end,    display::scan::down,   display::scan::pageDown, display::scan::left,
    0 /* 5: nothing */,    display::scan::right,  display::scan::home,     display::scan::up,
    display::scan::pageUp, display::scan::insert, display::scan::del,
};

std::string keyTextOf(const KeyEntry& entry) {
    if (entry.code != 0) return std::string(1, entry.code);
    return display::extendedKey(entry.scanCode);
}

std::string keypadKey(int keycode) {
    int index = -1;
    if (keycode >= keycode::keypad1 && keycode <= keycode::keypad9) index = keycode - keycode::keypad1;
    if (keycode == keycode::keypad0) index = 9;
    if (keycode == keycode::keypadPeriod) index = 10;
    if (index < 0 || kKeypadScanCodes[static_cast<std::size_t>(index)] == 0) return {};
    return display::extendedKey(kKeypadScanCodes[static_cast<std::size_t>(index)]);
}

KeyMeaning keyText(std::string text) { return {std::move(text), WindowCommand::none, false}; }
KeyMeaning command(WindowCommand windowCommand) { return {{}, windowCommand, false}; }

}  // namespace

KeyMeaning translateKeyDown(int keycode, KeyModifiers modifiers) {
    if (keycode == keycode::f11) return command(WindowCommand::toggleFullscreen);
    // F5 is the window's: the report (the program has no use for it).
    if (keycode == keycode::f5) return command(WindowCommand::openReport);
    if (keycode == keycode::f12)
        return command(modifiers.ctrl ? WindowCommand::toggleRecording : WindowCommand::screenshot);
    const bool isEnter = keycode == keycode::enter || keycode == keycode::keypadEnter;
    if (isEnter && modifiers.alt) return command(WindowCommand::toggleFullscreen);
    if (keycode >= keycode::f1 && keycode <= keycode::f10) return keyText(functionKey(keycode));
    for (const auto& entry : kKeyTable)
        if (entry.keycode == keycode) return keyText(keyTextOf(entry));
    if (!modifiers.numLock) return keyText(keypadKey(keycode));
    if (keycode == keycode::keypadPeriod) return {".", WindowCommand::none, true};
    return {};
}

std::vector<std::string> translateTextInput(std::string_view utf8) {
    std::vector<std::string> keys;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const std::size_t start = pos;
        if (!display::decodeUtf8(utf8, pos)) break;
        const auto byte = display::utf8ToCp866(utf8.substr(start, pos - start));
        // The plus-minus sign has a byte only inside the program's texts: no key types it.
        if (byte && byte->size() == 1 && (*byte)[0] != display::kPlusMinusByte) keys.push_back(*byte);
    }
    return keys;
}

}  // namespace host

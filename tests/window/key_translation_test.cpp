#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/cp866.h"
#include "display/keyboard.h"
#include "host/realtime/key_translation.h"

namespace {

using display::extendedKey;
using host::WindowCommand;
using namespace display::literals;

struct KeyCase {
    const char* name;
    int keycode;
    host::KeyModifiers modifiers;
    std::string keyText;
    WindowCommand command;
};

TEST(KeyTranslation, KeysGiveTheirPcCodes) {
    const std::vector<KeyCase> cases = {
        {"Enter", host::keycode::enter, {}, "\r", WindowCommand::none},
        {"keypad Enter", host::keycode::keypadEnter, {}, "\r", WindowCommand::none},
        {"Backspace", host::keycode::backspace, {}, "\b", WindowCommand::none},
        {"Tab", host::keycode::tab, {}, "\t", WindowCommand::none},
        {"Esc", host::keycode::escape, {}, "\x1b", WindowCommand::none},
        {"Up", host::keycode::up, {}, extendedKey(display::scan::up), WindowCommand::none},
        {"Down", host::keycode::down, {}, extendedKey(display::scan::down), WindowCommand::none},
        {"Left", host::keycode::left, {}, extendedKey(display::scan::left), WindowCommand::none},
        {"Right", host::keycode::right, {}, extendedKey(display::scan::right), WindowCommand::none},
        {"Delete", host::keycode::del, {}, extendedKey(display::scan::del), WindowCommand::none},
        {"Insert", host::keycode::insert, {}, extendedKey(display::scan::insert), WindowCommand::none},
        {"Home", host::keycode::home, {}, extendedKey(display::scan::home), WindowCommand::none},
        {"End", host::keycode::end, {}, extendedKey(display::scan::end), WindowCommand::none},
        {"PgUp", host::keycode::pageUp, {}, extendedKey(display::scan::pageUp), WindowCommand::none},
        {"PgDn", host::keycode::pageDown, {}, extendedKey(display::scan::pageDown), WindowCommand::none},
        {"F1", host::keycode::f1, {}, extendedKey(display::scan::f1), WindowCommand::none},
        {"F6", host::keycode::f1 + 5, {}, extendedKey(display::scan::f6), WindowCommand::none},
        {"F10", host::keycode::f10, {}, extendedKey(display::scan::f10), WindowCommand::none},
        {"Up with Alt", host::keycode::up, {true, false}, extendedKey(display::scan::up), WindowCommand::none},
        // With Num Lock off the keypad moves like the cursor keys.
        {"keypad 8", host::keycode::keypad1 + 7, {}, extendedKey(display::scan::up), WindowCommand::none},
        {"keypad 2", host::keycode::keypad1 + 1, {}, extendedKey(display::scan::down), WindowCommand::none},
        {"keypad 1", host::keycode::keypad1, {}, extendedKey(display::scan::end), WindowCommand::none},
        {"keypad 9", host::keycode::keypad9, {}, extendedKey(display::scan::pageUp), WindowCommand::none},
        {"keypad 0", host::keycode::keypad0, {}, extendedKey(display::scan::insert), WindowCommand::none},
        {"keypad point", host::keycode::keypadPeriod, {}, extendedKey(display::scan::del), WindowCommand::none},
        {"keypad 5", host::keycode::keypad1 + 4, {}, "", WindowCommand::none},
        // With Num Lock on the keypad types digits, which come as text.
        {"keypad 8, Num Lock", host::keycode::keypad1 + 7, {false, true}, "", WindowCommand::none},
        // Keys that type a character come as text, not here.
        {"letter a", 'a', {}, "", WindowCommand::none},
        {"space", ' ', {}, "", WindowCommand::none},
        // The window's own keys never reach the program.
        {"F11", host::keycode::f11, {}, "", WindowCommand::toggleFullscreen},
        {"Alt+Enter", host::keycode::enter, {true, false}, "", WindowCommand::toggleFullscreen},
        {"Ctrl+F12", host::keycode::f12, {false, false, true}, "", WindowCommand::toggleRecording},
        {"Alt+keypad Enter", host::keycode::keypadEnter, {true, false}, "", WindowCommand::toggleFullscreen},
        {"F12", host::keycode::f12, {}, "", WindowCommand::screenshot},
        {"F5 opens the report", host::keycode::f5, {}, "", WindowCommand::openReport},
    };
    for (const auto& c : cases) {
        const auto meaning = host::translateKeyDown(c.keycode, c.modifiers);
        EXPECT_EQ(meaning.keyText, c.keyText) << c.name;
        EXPECT_EQ(meaning.command, c.command) << c.name;
    }
}

TEST(KeyTranslation, KeypadDecimalKeyTypesAPointWhateverTheLayout) {
    // With Num Lock on, a Russian layout makes the key type a comma: the
    // key down gives the point and replaces the text that follows.
    const auto numLock = host::translateKeyDown(host::keycode::keypadPeriod, {false, true});
    EXPECT_EQ(numLock.keyText, ".");
    EXPECT_TRUE(numLock.replacesText);
    EXPECT_EQ(numLock.command, WindowCommand::none);
    // With Num Lock off it is Delete, and the layout's text is its own.
    const auto noNumLock = host::translateKeyDown(host::keycode::keypadPeriod, {});
    EXPECT_EQ(noNumLock.keyText, extendedKey(display::scan::del));
    EXPECT_FALSE(noNumLock.replacesText);
    // No other key replaces its text.
    for (const int keycode : {host::keycode::keypad1, host::keycode::enter, int{','}, int{'.'}})
        EXPECT_FALSE(host::translateKeyDown(keycode, {false, true}).replacesText) << keycode;
    // The comma of the main keys in a Russian layout (Shift and the key
    // right of the point) comes as text, and stays a comma: the table takes
    // it as the decimal point.
    EXPECT_EQ(host::translateTextInput(","), std::vector<std::string>{","});
}

TEST(KeyTranslation, TypedTextBecomesOneCodePage866KeyPerCharacter) {
    // A Russian layout: "н" and "т" are the answers of the range question.
    EXPECT_EQ(host::translateTextInput("н"), std::vector<std::string>{std::string("н"_cp)});
    EXPECT_EQ(host::translateTextInput("т"), std::vector<std::string>{std::string("т"_cp)});
    EXPECT_EQ(host::translateTextInput("Ёё"), (std::vector<std::string>{std::string("Ё"_cp), std::string("ё"_cp)}));
    // The Latin point and comma keys, which the table takes as the point.
    EXPECT_EQ(host::translateTextInput("юЮбБ"), (std::vector<std::string>{"\xEE", "\x9E", "\xA1", "\x81"}));
    EXPECT_EQ(host::translateTextInput("1.5 "), (std::vector<std::string>{"1", ".", "5", " "}));
    // Characters the code page lacks are dropped, the rest kept.
    EXPECT_EQ(host::translateTextInput("a€b"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(host::translateTextInput("±"), std::vector<std::string>{});
    EXPECT_EQ(host::translateTextInput(""), std::vector<std::string>{});
}

}  // namespace

// The browser's keys by the window's rules: named keys, text in any layout,
// and the keys that stay the browser's.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "display/keyboard.h"
#include "host/realtime/browser_keys.h"
#include "tests/support/case_names.h"

namespace {

using host::WindowCommand;
using host::web::BrowserKeyEvent;

// Feeds single browser key events to translateBrowserKey and checks both parts of its answer: the
// bytes typed for the program and the command for the window. Each row of the table pairs an event
// with the two expected values, and the small helpers below add modifier or composing flags to an
// event. Letters are expected as code page 866 bytes, and arrows and function keys such as F1 as
// extendedKey sequences. A row with empty text and no command describes a key that the program
// does not receive.
struct BrowserKeyCase {
    const char* what;
    BrowserKeyEvent event;
    std::string keyText;
    // The default lets rows that only type text, or do nothing at all, leave the command out.
    WindowCommand command = WindowCommand::none;
};

// GoogleTest calls this to describe a failing row. PrintToString makes control characters such as
// "\x1b" readable, and the command appears as its number.
void PrintTo(const BrowserKeyCase& c, std::ostream* os) {
    *os << c.what << ": key " << c.event.key << ", code " << c.event.code << (c.event.alt ? ", Alt" : "")
        << (c.event.control ? ", Ctrl" : "") << (c.event.meta ? ", Meta" : "") << (c.event.altGraph ? ", AltGr" : "")
        << (c.event.composing ? ", composing" : "") << " types " << ::testing::PrintToString(c.keyText) << ", command "
        << static_cast<int>(c.command);
}

class BrowserKeys : public ::testing::TestWithParam<BrowserKeyCase> {};

TEST_P(BrowserKeys, MeanWhatTheyMeanInTheWindow) {
    const auto meaning = host::web::translateBrowserKey(GetParam().event);
    EXPECT_EQ(meaning.keyText, GetParam().keyText);
    // Both parts are compared for every row, so a key that gives a command must also type nothing:
    // F11 expects empty text.
    EXPECT_EQ(meaning.command, GetParam().command);
}

// The event is taken by value, and the comma operator returns the changed copy after the flag is
// set.
BrowserKeyEvent withAlt(BrowserKeyEvent e) { return e.alt = true, e; }
BrowserKeyEvent withControl(BrowserKeyEvent e) { return e.control = true, e; }
BrowserKeyEvent withMeta(BrowserKeyEvent e) { return e.meta = true, e; }
// Sets Ctrl and Alt as well, since browsers can report AltGr as that pair. The table expects "@"
// from such an event but nothing from Ctrl+C, so control alone must not decide when altGraph is
// set.
BrowserKeyEvent withAltGraph(BrowserKeyEvent e) { return e.control = e.alt = e.altGraph = true, e; }
BrowserKeyEvent composing(BrowserKeyEvent e) { return e.composing = true, e; }

// The first two strings of an event are key and code. Typed text follows key: on the same KeyY,
// "y" gives "y" and "н" gives 0xAD. Modifiers can change the meaning of a key: Enter types "\r",
// but with Alt it types nothing and toggles full screen. The test names are made from the
// descriptions, so each description has to give a different name.
INSTANTIATE_TEST_SUITE_P(
    Keys, BrowserKeys,
    ::testing::Values(
        BrowserKeyCase{"Enter", {"Enter", "Enter"}, "\r"},
        BrowserKeyCase{"the keypad's Enter", {"Enter", "NumpadEnter"}, "\r"},
        BrowserKeyCase{"Backspace", {"Backspace", "Backspace"}, "\b"}, BrowserKeyCase{"Tab", {"Tab", "Tab"}, "\t"},
        BrowserKeyCase{"Escape", {"Escape", "Escape"}, "\x1b"},
        BrowserKeyCase{"an arrow", {"ArrowUp", "ArrowUp"}, display::extendedKey(display::scan::up)},
        BrowserKeyCase{"the keypad without Num Lock", {"End", "Numpad1"}, display::extendedKey(display::scan::end)},
        BrowserKeyCase{"PageDown", {"PageDown", "PageDown"}, display::extendedKey(display::scan::pageDown)},
        BrowserKeyCase{"F1", {"F1", "F1"}, display::extendedKey(display::scan::f1)},
        BrowserKeyCase{"F10", {"F10", "F10"}, display::extendedKey(display::scan::f10)},
        BrowserKeyCase{"F11", {"F11", "F11"}, "", WindowCommand::toggleFullscreen},
        BrowserKeyCase{"Alt+Enter", withAlt({"Enter", "Enter"}), "", WindowCommand::toggleFullscreen},
        BrowserKeyCase{"F12", {"F12", "F12"}, "", WindowCommand::screenshot},
        BrowserKeyCase{"F13 is no key of the program", {"F13", "F13"}, ""},
        BrowserKeyCase{"a Latin letter", {"y", "KeyY"}, "y"}, BrowserKeyCase{"the space bar", {" ", "Space"}, " "},
        BrowserKeyCase{"the decimal point", {".", "Period"}, "."},
        // The Cyrillic layout: the letter typed, whatever key it is on.
        BrowserKeyCase{"Cyrillic н", {"н", "KeyY"}, "\xAD"}, BrowserKeyCase{"Cyrillic Н", {"Н", "KeyY"}, "\x8D"},
        BrowserKeyCase{"Cyrillic я", {"я", "KeyZ"}, "\xEF"},
        // The Latin point and comma keys, which the table takes as the point.
        BrowserKeyCase{"Cyrillic ю on the point key", {"ю", "Period"}, "\xEE"},
        BrowserKeyCase{"Cyrillic Ю on the point key", {"Ю", "Period"}, "\x9E"},
        BrowserKeyCase{"Cyrillic б on the comma key", {"б", "Comma"}, "\xA1"},
        BrowserKeyCase{"Cyrillic Б on the comma key", {"Б", "Comma"}, "\x81"},
        BrowserKeyCase{"a character code page 866 lacks", {"€", "KeyE"}, ""},
        BrowserKeyCase{"the plus-minus sign, which no key types", {"±", "Backquote"}, ""},
        BrowserKeyCase{"AltGr types a character", withAltGraph({"@", "KeyQ"}), "@"},
        BrowserKeyCase{"Ctrl shortcuts stay the browser's", withControl({"c", "KeyC"}), ""},
        BrowserKeyCase{"Meta shortcuts stay the browser's", withMeta({"v", "KeyV"}), ""},
        BrowserKeyCase{"Ctrl+F5 stays the browser's", withControl({"F5", "F5"}), ""},
        BrowserKeyCase{"a dead key", {"Dead", "BracketLeft"}, ""},
        BrowserKeyCase{"an input method at work", composing({"a", "KeyA"}), ""},
        BrowserKeyCase{"an input method's key", {"Process", "KeyA"}, ""},
        BrowserKeyCase{"a modifier alone", {"Shift", "ShiftLeft"}, ""},
        BrowserKeyCase{"the keypad's 5 without Num Lock", {"Clear", "Numpad5"}, ""}),
    [](const auto& test) { return testing_support::caseName(test.param.what); });

}  // namespace

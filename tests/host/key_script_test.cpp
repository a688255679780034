/*
 * Checks how a key script, text with named keys in braces, becomes the byte texts a PC keyboard
 * gives, and how a script that cannot be read is refused. Two helpers carry the script cases:
 * typed returns the keys of a script that must be read, refusal the message of one that must not.
 * Named keys, refusals and escaped texts are tables run as parameterized tests, one test a row.
 * The key list and the escaping of quoted text are also checked directly, without a script.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "display/keyboard.h"
#include "host/keys/key_list.h"
#include "host/keys/key_script.h"
#include "host/keys/printable_text.h"
#include "tests/support/case_names.h"

namespace {

// The message a script is refused with; empty when it is read.
std::string refusal(std::string_view script, bool ignoreLineEnds = false) {
    // Empty stands for success here, so a case that expects a refusal has to compare with "" or
    // look for words of the message.
    const auto keys = host::keysOfScript(script, ignoreLineEnds);
    return keys ? std::string() : keys.failure().message;
}

// The key texts of a script that must be read; none, and a failed test, otherwise.
std::vector<std::string> typed(std::string_view script, bool ignoreLineEnds = false) {
    const auto keys = host::keysOfScript(script, ignoreLineEnds);
    // ADD_FAILURE and not an ASSERT macro: those return without a value, which a function
    // returning a vector cannot do.
    if (!keys) {
        ADD_FAILURE() << script << " was refused: " << keys.failure().message;
        return {};
    }
    return keys->texts();
}

TEST(KeyScript, CharactersNamedKeysAndBraces) {
    // A brace is typed by doubling it, so {{}} gives { and then }. The Cyrillic letter is two
    // bytes of UTF-8 in the script but the single byte AD as a key.
    const std::vector<std::string> expected = {
        "a",
        "\r",
        "\xAD",
        display::extendedKey(display::scan::down),
        "{",
        "}",
        " ",
        display::extendedKey(display::scan::f10),
        display::extendedKey(display::scan::del),
    };
    EXPECT_EQ(typed("a{Enter}н{Down}{{}}{Space}{F10}{Delete}"), expected);
}

// Every named key against the key the PC keyboard gives for it: a character,
// or 0 and the key's scan code. The scan codes are written out here as the
// keyboard's own numbers, not taken from the program's table.
struct NamedKeyCase {
    const char* name;
    // A std::string, unlike the name: the leading 0 of a key without a character would end a C
    // string at once.
    std::string keyText;
};

// GoogleTest finds PrintTo by the argument's type and shows the case with it; without one it would
// dump the struct's bytes.
void PrintTo(const NamedKeyCase& key, std::ostream* out) {
    *out << "{" << key.name << "} types ";
    // The table's scan codes run from 59 to 83, so they stay positive even where char is signed.
    if (key.keyText.size() == 2 && key.keyText[0] == '\0') *out << "scan code " << int{key.keyText[1]};
    else *out << ::testing::PrintToString(key.keyText);
}

// The braces list the two bytes one by one: scanCode(80) is 0 and 80. Made from a C string, it
// would stop at the 0 and be empty.
std::string scanCode(int code) { return std::string{'\0', static_cast<char>(code)}; }

// Names stand without braces because they also name the test cases, which must be distinct and
// free of punctuation. An alias such as Del has its own row.
const NamedKeyCase kNamedKeys[] = {
    {"Enter", "\r"},        {"Return", "\r"},         {"Space", " "},          {"Backspace", "\b"},
    {"Esc", "\x1b"},        {"Escape", "\x1b"},       {"Tab", "\t"},           {"Up", scanCode(72)},
    {"Down", scanCode(80)}, {"Left", scanCode(75)},   {"Right", scanCode(77)}, {"Delete", scanCode(83)},
    {"Del", scanCode(83)},  {"Insert", scanCode(82)}, {"Home", scanCode(71)},  {"End", scanCode(79)},
    {"PgUp", scanCode(73)}, {"PgDn", scanCode(81)},   {"F1", scanCode(59)},    {"F2", scanCode(60)},
    {"F3", scanCode(61)},   {"F4", scanCode(62)},     {"F5", scanCode(63)},    {"F6", scanCode(64)},
    {"F7", scanCode(65)},   {"F8", scanCode(66)},     {"F9", scanCode(67)},    {"F10", scanCode(68)},
};

class NamedKeys : public ::testing::TestWithParam<NamedKeyCase> {};

TEST_P(NamedKeys, TypeThePcKeyboardsKey) {
    const std::string script = std::string("{") + GetParam().name + "}";
    EXPECT_EQ(typed(script), std::vector<std::string>{GetParam().keyText});
    // The lookup takes the bare name and must agree with the script, which takes it in braces.
    EXPECT_EQ(host::namedKey(GetParam().name), GetParam().keyText);
}

INSTANTIATE_TEST_SUITE_P(Keys, NamedKeys, ::testing::ValuesIn(kNamedKeys),
                         [](const auto& test) { return std::string(test.param.name); });

// F0 and F11 lie just outside the range on either side. Empty braces are no key either, and no way
// to type a brace.
TEST(NamedKeys, StopAtTheTenthFunctionKey) {
    for (const char* notAKey : {"{F0}", "{F11}", "{F12}", "{}"}) EXPECT_NE(refusal(notAKey), "") << notAKey;
}

struct BadScript {
    const char* script;
    const char* mentions;
};

// Through std::string, because PrintToString writes a char pointer with its address, which can
// differ from run to run.
void PrintTo(const BadScript& bad, std::ostream* out) {
    *out << ::testing::PrintToString(std::string(bad.script)) << " is refused mentioning "
         << ::testing::PrintToString(std::string(bad.mentions));
}

class KeyScriptErrors : public ::testing::TestWithParam<BadScript> {};

TEST_P(KeyScriptErrors, AreRefusedWithAReason) {
    const auto message = refusal(GetParam().script);
    // Only a part of the message is compared. It must not be empty, since an empty text is found
    // even in the message of a script that was read.
    EXPECT_NE(message.find(GetParam().mentions), std::string::npos) << message;
}

// Byte positions count from 0 and point at the start of the bad sequence: after two blanks it is
// byte 2, and E0 80 A0 is reported at byte 0. The scripts hold braces and raw bytes, which a test
// name may not, so caseName makes the names.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyScriptErrors,
    ::testing::Values(BadScript{"{Nope}", "{Nope}"}, BadScript{"ab{Enter", "unclosed '{' at byte 2"},
                      BadScript{"a}b", "'}' at byte 1"}, BadScript{"€", "€"}, BadScript{"±", "±"},
                      // not UTF-8: cut short, a stray continuation, overlong forms (a space, a brace),
                      // a surrogate, past U+10FFFF, a lead byte that never starts a sequence
                      BadScript{"\xD0", "not UTF-8 at byte 0"}, BadScript{"ab\x80", "not UTF-8 at byte 2"},
                      BadScript{"a\xC0\xA0", "not UTF-8 at byte 1"}, BadScript{"\xC1\xBD", "not UTF-8 at byte 0"},
                      BadScript{"\xE0\x80\xA0", "not UTF-8 at byte 0"}, BadScript{"\xF0\x80\x80\xA0", "not UTF-8"},
                      BadScript{"\xED\xA0\x80", "not UTF-8 at byte 0"}, BadScript{"\xED\xBF\xBF", "not UTF-8"},
                      BadScript{"  \xF4\x90\x80\x80", "not UTF-8 at byte 2"},
                      BadScript{"\xF8\x88\x80\x80\x80", "not UTF-8"},
                      // quoted text comes escaped and cut
                      BadScript{"{\x1b[31m}", "{\\x1b[31m}"},
                      BadScript{"{aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa}",
                                "{aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa…}"}),
    [](const auto& test) { return testing_support::caseName(test.param.script); });

TEST(KeyScript, TheLargestCodePointsOfEachLengthAreKeysWhereTheKeyboardHasThem) {
    // The last two-byte and three-byte forms decode (and are refused only as
    // characters no key types); a real Cyrillic letter is a key.
    EXPECT_NE(refusal("\xDF\xBF").find("no key of the keyboard"), std::string::npos);
    // U+FFFD, which decoders put in place of bytes they cannot read, is well formed when it is
    // given itself, so it must not be reported as bad UTF-8.
    EXPECT_NE(refusal("\xEF\xBF\xBD").find("no key of the keyboard"), std::string::npos);
    // U+10FFFF, the last code point. F4 90 80 80, one past it, is refused above as not UTF-8.
    EXPECT_NE(refusal("\xF4\x8F\xBF\xBF").find("no key of the keyboard"), std::string::npos);
    EXPECT_EQ(typed("\xD0\xB9").size(), 1u);
}

TEST(KeyScript, LineEndsAreKeysOnlyOutsideAKeyFile) {
    // Both kinds of line end are dropped, leaving blank, Enter, blank; the "\r" expected comes
    // from {Enter} alone.
    EXPECT_EQ(typed(" \n{Enter}\r\n ", true), (std::vector<std::string>{" ", "\r", " "}));
    // Without the flag a newline is refused, neither dropped nor taken for Enter.
    EXPECT_NE(refusal(" \n", false), "");
}

TEST(KeyList, HoldsOneOrTwoBytesAKeyAndRefusesWhatIsNoKey) {
    host::KeyList keys;
    EXPECT_TRUE(keys.push("a"));
    EXPECT_TRUE(keys.push(display::extendedKey(display::scan::down)));
    EXPECT_TRUE(keys.push(display::extendedKey(0)));
    EXPECT_TRUE(keys.push("\r"));
    // The lengths are given because a C string would end at the 0. A lone 0 lacks its scan code,
    // "ab" and "a\0" are two bytes that do not start with 0, and "\0ab" is a byte too long.
    for (const std::string_view noKey : {std::string_view(""), std::string_view("\0", 1), std::string_view("ab"),
                                         std::string_view("a\0", 2), std::string_view("\0ab", 3)})
        EXPECT_FALSE(keys.push(noKey)) << noKey.size();
    // The five refused pushes must leave nothing behind.
    EXPECT_EQ(keys.size(), 4u);
    EXPECT_EQ(keys.texts(), (std::vector<std::string>{"a", display::extendedKey(display::scan::down),
                                                      display::extendedKey(0), "\r"}));
    EXPECT_EQ(host::KeyList(keys.texts()), keys);
}

struct Shown {
    const char* what;
    const char* text;
    const char* printable;
};

void PrintTo(const Shown& shown, std::ostream* out) {
    *out << ::testing::PrintToString(std::string(shown.text)) << " is shown as "
         << ::testing::PrintToString(std::string(shown.printable));
}

class PrintableText : public ::testing::TestWithParam<Shown> {};

TEST_P(PrintableText, EscapesControlsAndCutsAtFortyCharacters) {
    EXPECT_EQ(host::printable(GetParam().text), GetParam().printable);
}

// The cut counts characters, not bytes, and exactly forty are left whole. C2 9B is one control
// character, yet both its bytes are escaped. Its literal is split because \x takes every hex digit
// after it and would swallow the 31.
INSTANTIATE_TEST_SUITE_P(Cases, PrintableText,
                         ::testing::Values(Shown{"Letters", "Enter", "Enter"},
                                           Shown{"EscapeSequence", "\x1b[2J", "\\x1b[2J"},
                                           Shown{"TabAndDelete", "a\tb\x7f", "a\\x09b\\x7f"},
                                           Shown{"OneCharacterCsi",
                                                 "\xC2\x9B"
                                                 "31m",
                                                 "\\xc2\\x9b31m"},
                                           Shown{"NotUtf8", "\xFF\xD0", "\\xff\\xd0"},
                                           Shown{"Cyrillic", "пробел", "пробел"},
                                           Shown{"FortyOneCyrillicCut", "ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ",
                                                 "ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ…"},
                                           Shown{"FortyDigitsWhole", "0123456789012345678901234567890123456789",
                                                 "0123456789012345678901234567890123456789"}),
                         [](const auto& test) { return std::string(test.param.what); });

}  // namespace

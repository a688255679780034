// The fuzzer's key encoding: each kind of byte pair, and the encoder that
// writes the seed corpus.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "display/cp866.h"
#include "display/keyboard.h"
#include "fuzz/key_bytes.h"
#include "host/keys/key_script.h"

namespace {

using namespace display::literals;
using Bytes = std::vector<std::uint8_t>;
using Keys = std::vector<std::string>;

// The Keys lists hold std::string, whose constructor from a string_view is explicit, so a CP866
// literal needs this conversion to stand in a braced list.
std::string cp(std::string_view cp866) { return std::string(cp866); }

struct DecodeCase {
    // Becomes the suffix of the test's name, so it must be unique in the list and made of letters,
    // digits and underscores.
    const char* name;
    Bytes bytes;
    Keys keys;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in DecodeCase's namespace.
void PrintTo(const DecodeCase& c, std::ostream* os) {
    *os << c.name << ": bytes " << ::testing::PrintToString(c.bytes) << " give keys "
        << ::testing::PrintToString(c.keys);
}

class DecodeKeyBytes : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeKeyBytes, GivesTheKeys) { EXPECT_EQ(fuzz::decodeKeyBytes(GetParam().bytes), GetParam().keys); }

// In these pairs the first byte modulo 4 picks the kind: 0 a key from a table of 32, 1 an extended
// key, 2 a character, 3 a run. For a run the rest of the byte is the length less one: 15 = 3 + 3 *
// 4 gives 4 keys and 255 = 3 + 63 * 4 gives 64. A table index wraps, so 33 means entry 1, Enter.
INSTANTIATE_TEST_SUITE_P(
    Pairs, DecodeKeyBytes,
    ::testing::Values(
        DecodeCase{"Empty", {}, {}}, DecodeCase{"OddLastByteIgnored", {0, 1, 0}, {"\r"}},
        DecodeCase{"MeaningfulKeys",
                   {0, 0, 4, 12, 0, 14, 8, 16, 0, 23, 0, 25},
                   {" ", ".", display::extendedKey(display::scan::del), display::extendedKey(display::scan::down),
                    cp("н"_cp), cp("т"_cp)}},
        DecodeCase{"MeaningfulWrapsAt32", {0, 32 + 1, 0, 255}, {"\r", "-"}},
        DecodeCase{"ExtendedTakesAnyScanCode",
                   {1, 72, 5, 0, 9, 255},
                   {display::extendedKey(display::scan::up), display::extendedKey(0), display::extendedKey('\xff')}},
        DecodeCase{"OrdinaryTakesAnyCharacter", {2, 0xAD, 6, 0x92, 2, 13, 2, '\b'}, {"\xad", "\x92", "\r", "\b"}},
        DecodeCase{"OrdinaryZeroIsCtrl2", {2, 0}, {display::extendedKey(3)}}, DecodeCase{"RunOfOne", {3, 12}, {"."}},
        DecodeCase{"RunOfFour", {3 + 3 * 4, 5}, Keys(4, "3")},
        DecodeCase{"RunOfSixtyFour", {255, 14}, Keys(64, display::extendedKey(display::scan::del))}),
    [](const auto& test) { return std::string(test.param.name); });

// Equal neighbours share a pair: the two spaces take one, the next six keys six, the nines three
// (64 + 64 + 22) and the last three keys three, so 13 pairs or 26 bytes.
TEST(EncodeKeys, DecodesBackToTheSameKeys) {
    Keys keys = {" ",    " ", "\r",  display::extendedKey(display::scan::up), display::extendedKey(display::scan::f1),
                 "\xad", "{", "\x7f"};
    keys.insert(keys.end(), 150, "9");  // longer than one run
    keys.insert(keys.end(), {display::extendedKey(0), "\x01", "5"});
    const auto bytes = fuzz::encodeKeys(keys);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(fuzz::decodeKeyBytes(*bytes), keys);
    // the 150 nines take three runs
    EXPECT_EQ(bytes->size(), 2u * (1 + 1 + 1 + 1 + 1 + 1 + 1 + 3 + 3));
}

TEST(EncodeKeys, RefusesWhatNoKeyboardTypes) {
    // The NUL is built with a count because the literal "\0" would turn into an empty string and
    // repeat the first case.
    for (const Keys& keys : {Keys{""}, Keys{std::string(1, '\0')}, Keys{"abc"}, Keys{"ab"}})
        EXPECT_FALSE(fuzz::encodeKeys(keys)) << keys[0].size() << " characters";
}

TEST(KeyScriptOf, ReadsBackAsTheSameKeys) {
    const Keys keys = {" ",
                       "\r",
                       "\b",
                       "\t",
                       "\x1b",
                       display::extendedKey(display::scan::down),
                       display::extendedKey(display::scan::f10),
                       "{",
                       "}",
                       "5",
                       cp("Т"_cp),
                       "\x7f",
                       "\x02"};
    const auto script = fuzz::keyScriptOf(keys);
    // The keys are CP866 bytes while the script is UTF-8, so byte 0x7F is written as ⌂ and 0x02 as
    // ☻.
    EXPECT_EQ(script, " {Enter}{Backspace}{Tab}{Esc}{Down}{F10}{{}}5Т⌂☻");
    const auto parsed = host::keysOfScript(script);
    ASSERT_TRUE(parsed) << parsed.failure().message;
    EXPECT_EQ(parsed->texts(), keys);
}

TEST(KeyScriptOf, NamesKeysTheNotationCannotWrite) {
    // Code 1 goes by its number, although code 2 above is written as its glyph.
    EXPECT_EQ(fuzz::keyScriptOf({display::extendedKey(3), "\x01"}), "{Scan=3}{Code=1}");
}

}  // namespace

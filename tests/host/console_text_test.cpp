// What goes to a Windows console at a flush: every whole UTF-8 character, an
// unfinished one kept back for its rest.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/command/console_text.h"

namespace {

struct WholeCase {
    const char* name;
    std::string bytes;
    std::size_t whole;
};

TEST(ConsoleText, AnUnfinishedCharacterAtTheEndWaitsForItsRest) {
    const std::vector<WholeCase> cases = {
        {"nothing", "", 0},
        {"ASCII", "path\n", 5},
        {"Cyrillic whole", "\xd0\x9c\xd0\xb0", 4},                 // Ма
        {"Cyrillic, its second byte to come", "\xd0\x9c\xd0", 2},  // М and half of а
        {"a lead byte alone", "\xd0", 0},
        {"three bytes, one to come", "ok \xe2\x80", 3},  // half of …
        {"three bytes whole", "ok \xe2\x80\xa6", 6},
        {"four bytes, three of them", "\xf0\x9f\x98", 0},
        {"four bytes whole", "\xf0\x9f\x98\x80", 4},
        {"a stray continuation byte is a character", "a\x80", 2},
        {"a byte no UTF-8 starts with is a character", "a\xff", 2},
        {"an unfinished character before a whole one is not waited for", "\xd0\x41", 2},
    };
    for (const auto& c : cases) EXPECT_EQ(host::wholeUtf8Length(c.bytes), c.whole) << c.name;
}

}  // namespace

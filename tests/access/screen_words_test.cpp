// The screen's cells as a screen reader reads them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/cp866.h"
#include "host/access/look_alikes.h"
#include "host/access/screen_words.h"
#include "tests/support/headless_run.h"

namespace {

using namespace display::literals;
using host::access::readableText;

// One conversion: bytes as the screen holds them, the UTF-8 text expected from them, and a name
// for the failure message.
struct WordCase {
    const char* what;
    std::string_view cp866;
    std::string readable;
};

TEST(ScreenWords, ReadsEachTextAsItsWords) {
    // Many letters in the inputs only look Cyrillic and are Latin; retyping them would empty the
    // case of its meaning. A Latin letter is replaced only inside a word that also has a Cyrillic
    // one, which is why the look-alikes are led by Ж, while the X before the apostrophe, a word of
    // its own, stays Latin.
    const WordCase cases[] = {
        {"Latin look-alikes in a Russian word", "Oписaниe выпoлнeния paбoты"_cp, "Описание выполнения работы"},
        {"capitals", "МEHЮ"_cp, "МЕНЮ"},
        {"every look-alike", "ЖABCcEeHKMOoPpTXxy"_cp, "ЖАВСсЕеНКМОоРрТХху"},
        {"a letter that has no twin stays", "Жq"_cp, "Жq"},
        {"wholly Latin words stay", "L=AB+BC+AC"_cp, "L=AB+BC+AC"},
        {"a question's letters", "(Y/N)"_cp, "(Y/N)"},
        {"a Latin word beside a Russian one", "m (гр)"_cp, "m (гр)"},
        {"words end at a sign", "⌂X'(см)"_cp, "ΔX'(см)"},
        {"the house is a delta", "⌂X - oтнoситeльнoe"_cp, "ΔX - относительное"},
        {"a frame's run is one blank", "│ Oписaниe │"_cp, "  Описание"},
        {"box drawing between words", "Линейка──────────>"_cp, "Линейка >"},
        {"shades and blocks too", "a░▒▓█b"_cp, "a b"},
        {"trailing blanks trimmed, leading kept", "  Нажмите пробел.   "_cp, "  Нажмите пробел."},
        {"only a frame", "└─────┘   "_cp, ""},
        {"blank", "      "_cp, ""},
        {"plus-minus", "71.93 ± 9.177"_cp, "71.93 ± 9.177"},
    };
    for (const auto& c : cases) EXPECT_EQ(readableText(c.cp866), c.readable) << c.what;
}

TEST(ScreenWords, TheLookAlikesAreLatinLettersEachWithOneCyrillicLetter) {
    std::string latin;
    for (const auto& pair : host::access::kLookAlikes) {
        EXPECT_TRUE((pair.latin >= 'A' && pair.latin <= 'Z') || (pair.latin >= 'a' && pair.latin <= 'z'));
        EXPECT_EQ(latin.find(pair.latin), std::string::npos) << pair.latin << " twice";
        // Added only after the search, otherwise each letter would find itself.
        latin += pair.latin;
        // One character of Cyrillic (U+0400 to U+04FF: two bytes of UTF-8, D0 or D1 first).
        ASSERT_EQ(pair.cyrillic.size(), 2u) << pair.latin;
        // Reading the first byte relies on the size check above, which ends the test on a
        // mismatch.
        EXPECT_TRUE(pair.cyrillic[0] == '\xD0' || pair.cyrillic[0] == '\xD1') << pair.latin;
    }
}

TEST(ScreenWords, TheMenuAsRowsOfWords) {
    const auto run = testing_support::runScript(testing_support::kPastTitle);
    // Rows that are blank or hold only a frame give no entry, so the bottom of the frame is
    // missing. Leading blanks keep the column: an item at column 28 has 27 before it.
    EXPECT_EQ(host::access::screenText(run.display()),
              (std::vector<std::string>{"                      МЕНЮ",
                                        "                      Описание выполнения работы",
                                        "                      Графическое описание работы",
                                        "                           Выход к таблице",
                                        "                            Конец работы"}));
    // Unlike readableText, this takes the blanks off both ends.
    EXPECT_EQ(host::access::trimmed("  Конец работы  "), "Конец работы");
    EXPECT_EQ(host::access::trimmed("   "), "");
}

}  // namespace

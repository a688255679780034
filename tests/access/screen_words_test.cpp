// The screen's cells as a screen reader reads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "display/cp866.h"
#include "host/access/look_alikes.h"
#include "host/access/screen_words.h"
#include "tests/support/headless_run.h"

namespace {

using namespace display::literals;
using host::access::readableText;

// The two texts differ in encoding: `cp866` holds one byte per character as the screen does, while
// `readable` is UTF-8, where a Cyrillic letter takes two bytes.
struct WordCase {
    const char* what;
    std::string_view cp866;
    std::string readable;
};

// Look-alikes are replaced word by word: a Latin letter turns Cyrillic only if its word also holds
// a Cyrillic letter, so the "m" before "(гр)" stays Latin. A run of frame characters gives one
// blank and the real blank beside it stays, hence two blanks before "Описание".
TEST(ScreenWords, ReadsEachTextAsItsWords) {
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
    // Collects the Latin letters seen so far; each is looked up before it is added, or it would
    // find itself.
    std::string latin;
    for (const auto& pair : host::access::kLookAlikes) {
        EXPECT_TRUE((pair.latin >= 'A' && pair.latin <= 'Z') || (pair.latin >= 'a' && pair.latin <= 'z'));
        EXPECT_EQ(latin.find(pair.latin), std::string::npos) << pair.latin << " twice";
        latin += pair.latin;
        // One character of Cyrillic (U+0400 to U+04FF: two bytes of UTF-8, D0 or D1 first).
        ASSERT_EQ(pair.cyrillic.size(), 2u) << pair.latin;
        // The size assertion before this ends the test on a mismatch, so the first byte is read
        // only from a two-byte string.
        EXPECT_TRUE(pair.cyrillic[0] == '\xD0' || pair.cyrillic[0] == '\xD1') << pair.latin;
    }
}

TEST(ScreenWords, TheMenuAsRowsOfWords) {
    const auto run = testing_support::runScript(testing_support::kPastTitle);
    // Rows without words are left out, and leading blanks keep the indent: the frame starts at
    // column 21, so 20 blanks, one for the frame's run and one real blank put "МЕНЮ" after 22.
    EXPECT_EQ(host::access::screenText(run.display()),
              (std::vector<std::string>{"                      МЕНЮ",
                                        "                      Описание выполнения работы",
                                        "                      Графическое описание работы",
                                        "                           Выход к таблице",
                                        "                            Конец работы"}));
    // Unlike `readableText`, which keeps leading blanks, `trimmed` drops them at both ends.
    EXPECT_EQ(host::access::trimmed("  Конец работы  "), "Конец работы");
    EXPECT_EQ(host::access::trimmed("   "), "");
}

// On the table each cell is read by its quantity, an empty one as "пусто",
// so that an erased m is not heard as the next cell's number.
TEST(ScreenWords, TheTablesRowsNameEveryCellEmptyOrNot) {
    // Two Downs go from the menu's first item to its third, the table, and Enter opens it.
    const std::string toTable = testing_support::kPastTitle + "{Down}{Down}{Enter}";
    struct RowCase {
        const char* what;
        std::string keys;
        std::string values;
        std::string errors;
    };
    // In the second case Backspace removes the 5 and Enter leaves m empty; the Enter after ΔX'
    // goes on to the error row's m. There ".1" is read as "0,1" although no Enter follows it.
    const RowCase cases[] = {
        {"an empty table", toTable, "Значение: m: пусто, ΔX: пусто, L: пусто, ΔX': пусто",
         "ΔА (Δи + Δо): m: пусто, ΔX: пусто, L: пусто, ΔX': пусто"},
        {"m erased, the others typed", toTable + "5{Backspace}{Enter}1.1{Enter}15{Enter}5{Enter}.1",
         "Значение: m: пусто, ΔX: 1,1, L: 15, ΔX': 5", "ΔА (Δи + Δо): m: 0,1, ΔX: пусто, L: пусто, ΔX': пусто"},
    };
    for (const auto& c : cases) {
        const auto run = testing_support::runScript(c.keys);
        EXPECT_EQ(host::access::tableRowWords(run.display(), 1), c.values) << c.what;
        EXPECT_EQ(host::access::tableRowWords(run.display(), 2), c.errors) << c.what;
        // With true the rows must include both table rows in their spoken form, wherever they
        // stand among the others.
        const auto rows = host::access::readerRows(run.display(), true);
        EXPECT_NE(std::find(rows.begin(), rows.end(), c.values), rows.end()) << c.what;
        EXPECT_NE(std::find(rows.begin(), rows.end(), c.errors), rows.end()) << c.what;
        // Elsewhere the rows are the screen's text, as before.
        EXPECT_EQ(host::access::readerRows(run.display(), false), host::access::screenText(run.display())) << c.what;
    }
}

}  // namespace

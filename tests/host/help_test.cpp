// --help in plain words, in Russian where the locale is Russian: every option
// with the name of what it takes, the window's keys and where its files go.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "host/command/help_language.h"
#include "tests/host/program_process.h"
#include "tests/support/headless_run.h"

namespace {

using host::HelpLanguage;

// The three values stand as getenv would give them: null for a variable that is not set, "" for
// one set to nothing. The tables expect both to be passed over alike.
struct LocaleCase {
    const char* name;
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    HelpLanguage expected;
};

// The values go straight to helpLanguageOf, so the environment is not touched here. The first
// value that is neither null nor empty decides alone, even when it is not Russian: LC_MESSAGES "C"
// before LANG "ru_RU.UTF-8" gives English.
TEST(HelpLanguage, FirstOfLcAllLcMessagesAndLangDecides) {
    const std::vector<LocaleCase> cases = {
        {"nothing set", nullptr, nullptr, nullptr, HelpLanguage::english},
        {"LANG Russian", nullptr, nullptr, "ru_RU.UTF-8", HelpLanguage::russian},
        {"LANG just ru", nullptr, nullptr, "ru", HelpLanguage::russian},
        {"LANG C", nullptr, nullptr, "C", HelpLanguage::english},
        {"LANG Ukrainian", nullptr, nullptr, "uk_UA.UTF-8", HelpLanguage::english},
        {"LC_MESSAGES over LANG", nullptr, "ru_RU.UTF-8", "en_GB.UTF-8", HelpLanguage::russian},
        {"LC_MESSAGES C over LANG", nullptr, "C", "ru_RU.UTF-8", HelpLanguage::english},
        {"LC_ALL over both", "C.UTF-8", "ru_RU.UTF-8", "ru_RU.UTF-8", HelpLanguage::english},
        {"LC_ALL Russian over both", "ru_RU.UTF-8", "C", "C", HelpLanguage::russian},
        {"empty LC_ALL counts as unset", "", nullptr, "ru_RU.UTF-8", HelpLanguage::russian},
        {"empty LC_ALL and LC_MESSAGES", "", "", "C", HelpLanguage::english},
    };
    for (const auto& c : cases) EXPECT_EQ(host::helpLanguageOf(c.lcAll, c.lcMessages, c.lang), c.expected) << c.name;
}

// On Windows the user's interface language speaks where no locale variable is set (and only there).
TEST(HelpLanguage, TheSystemsLanguageDecidesOnlyWhenNoVariableIsSet) {
    // "C" is a value like any other, so it must win over the Russian passed as the fourth
    // argument; three empty strings must not.
    const std::vector<LocaleCase> cases = {
        {"nothing set", nullptr, nullptr, nullptr, HelpLanguage::russian},
        {"all empty", "", "", "", HelpLanguage::russian},
        {"LANG C", nullptr, nullptr, "C", HelpLanguage::english},
        {"LC_ALL English", "en_US.UTF-8", nullptr, nullptr, HelpLanguage::english},
        {"LC_MESSAGES Russian", nullptr, "ru_RU.UTF-8", nullptr, HelpLanguage::russian},
    };
    for (const auto& c : cases)
        EXPECT_EQ(host::helpLanguageOf(c.lcAll, c.lcMessages, c.lang, HelpLanguage::russian), c.expected) << c.name;
}

// Each option with the name of what it takes, as the help shows it.
const std::vector<std::string> kOptionLines = {"--help",           "--headless",       "--keys KEYS",
                                               "--keys-file FILE", "--screenshot PNG", "--text TXT",
                                               "--shots DIR",      "--aspect",         "--force",
                                               "--output-dir DIR", "--results CSV",    "--record GIF",
                                               "--record-scale N", "--record-from N",  "--speed X|max",
                                               "--version"};

struct HelpCase {
    const char* name;
    // With nullopt the variable is removed, not set to an empty string.
    std::optional<std::string> lcAll;
    std::string lang;
    HelpLanguage expected;
};

// The locale variables a case sets, put back as they were afterwards; the
// results log's folder made known, so that the help can be seen to name it.
class Help : public ::testing::TestWithParam<HelpCase> {
protected:
    // All five variables are saved before the first is changed, so TearDown can put back even
    // those a case leaves alone.
    void SetUp() override {
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG", "XDG_DATA_HOME", "XDG_PICTURES_DIR"}) {
            const char* value = std::getenv(name);
            // The value is copied because a later setenv or unsetenv may invalidate the pointer
            // getenv returned. nullopt keeps "not set" apart from "set but empty".
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
        ::unsetenv("LC_MESSAGES");
        // An LC_ALL inherited from the shell running the tests would outrank LANG, so a case
        // without one has to remove it.
        if (GetParam().lcAll) ::setenv("LC_ALL", GetParam().lcAll->c_str(), 1);
        else ::unsetenv("LC_ALL");
        ::setenv("LANG", GetParam().lang.c_str(), 1);
        ::setenv("XDG_DATA_HOME", "/srv/class/data", 1);
        ::setenv("XDG_PICTURES_DIR", "/srv/class/pictures", 1);
    }
    // GoogleTest calls this after a failed ASSERT in the test body too, so a failing case does not
    // pass its locale on to the next.
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// In UTF-8 the lead bytes D0 and D1 cover U+0400 to U+047F, which holds the whole Russian
// alphabet: а is D0 B0, я is D1 8F. Neither byte can be a continuation byte, so valid text in
// other scripts does not match.
bool hasCyrillic(const std::string& text) {
    return text.find("\xD0") != std::string::npos || text.find("\xD1") != std::string::npos;
}

TEST_P(Help, NamesEveryOptionTheKeysAndThePlacesInTheLocalesLanguage) {
    const auto result = host_testing::runProgramProcess({"--help"}, testing_support::freshTempDir("help"));
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    const std::string& help = result.out;
    // An option must begin a line after two spaces, or after "-h," as --help may, and end before
    // two more, so a longer value name does not pass. The bar in "--speed X|max" is escaped, or
    // the pattern would split into two alternatives and either half would do.
    for (const auto& option : kOptionLines)
        EXPECT_TRUE(
            std::regex_search(help, std::regex("\n  (-h,)?" +
                                               std::regex_replace(option, std::regex(R"([|])"), R"(\|)") + "  ")))
            << option << " is not in\n"
            << help;
    // CLI11's own words for the types of values and their checks.
    EXPECT_FALSE(
        std::regex_search(help, std::regex(R"(\b(TEXT|INT|UINT|FLOAT|POSITIVE|NONNEGATIVE|Excludes|Needs)\b)")))
        << help;
    EXPECT_FALSE(std::regex_search(help, std::regex(R"(\[[0-9.]+ - [0-9.]+\])"))) << help;
    // The indent before and the space after make each key match whole: "F11" does not pass for
    // "F1", nor "Ctrl+F12" for "F12".
    for (const std::string key : {"\n  F1 ", "\n  F11 ", "\n  F12 ", "\n  Ctrl+F12 "})
        EXPECT_NE(help.find(key), std::string::npos) << key;
    EXPECT_NE(help.find("/srv/class/data/surface-tension/results.csv"), std::string::npos) << help;
    EXPECT_NE(help.find("/srv/class/pictures"), std::string::npos) << help;
    // Each branch also looks for the other language. Option names and paths are in Latin letters
    // even in Russian help, so only a known English phrase can be ruled out there, while English
    // help may hold no Cyrillic at all.
    if (GetParam().expected == HelpLanguage::russian) {
        EXPECT_NE(help.find("Вызов: surface-tension"), std::string::npos) << help;
        EXPECT_NE(help.find("Клавиши в окне:"), std::string::npos) << help;
        EXPECT_NE(help.find("от 1 до 4"), std::string::npos) << help;
        EXPECT_EQ(help.find("show this help"), std::string::npos) << help;
    } else {
        EXPECT_NE(help.find("Usage: surface-tension"), std::string::npos) << help;
        EXPECT_NE(help.find("Keys in the window:"), std::string::npos) << help;
        EXPECT_NE(help.find("from 0.01 to 100"), std::string::npos) << help;
        EXPECT_FALSE(hasCyrillic(help)) << help;
    }
}

// The names become part of the test names, where GoogleTest takes only letters, digits and
// underscores, hence no spaces as in the tables above. The last two cases set LC_ALL against LANG,
// once in each direction.
INSTANTIATE_TEST_SUITE_P(Locales, Help,
                         ::testing::Values(HelpCase{"Russian", std::nullopt, "ru_RU.UTF-8", HelpLanguage::russian},
                                           HelpCase{"C", std::nullopt, "C", HelpLanguage::english},
                                           HelpCase{"LcAllCOverRussian", "C", "ru_RU.UTF-8", HelpLanguage::english},
                                           HelpCase{"LcAllRussianOverC", "ru_RU.UTF-8", "C", HelpLanguage::russian}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace

#include <gtest/gtest.h>

#include "display/keyboard.h"
#include "host/key_script.h"

namespace {

using host::parseKeyScript;

TEST(KeyScript, CharactersNamedKeysAndBraces) {
    const auto script = parseKeyScript("a{Enter}н{Down}{{}}{Space}{F10}{Delete}");
    ASSERT_EQ(script.error, "");
    const std::vector<std::string> expected = {
        "a", "\r", "\xAD", display::extendedKey(display::scan::down), "{", "}", " ", display::extendedKey(display::scan::f10), display::extendedKey(display::scan::del),
    };
    EXPECT_EQ(script.keys.texts(), expected);
}

struct BadScript {
    const char* script;
    const char* mentions;
};

class KeyScriptErrors : public ::testing::TestWithParam<BadScript> {};

TEST_P(KeyScriptErrors, AreRefusedWithAReason) {
    const auto script = parseKeyScript(GetParam().script);
    EXPECT_NE(script.error.find(GetParam().mentions), std::string::npos) << script.error;
}

INSTANTIATE_TEST_SUITE_P(Cases, KeyScriptErrors,
                         ::testing::Values(BadScript{"{Nope}", "{Nope}"}, BadScript{"ab{Enter", "unclosed"},
                                           BadScript{"a}b", "}"}, BadScript{"€", "€"}, BadScript{"\xD0", "UTF-8"},
                                           BadScript{"±", "±"}));

}  // namespace

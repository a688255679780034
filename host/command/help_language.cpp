/*
 * Chooses the help's language from the locale variables, falling back to English.
 */
#include "host/command/help_language.h"

#include <cstdlib>
#include <string_view>

namespace host {

HelpLanguage helpLanguageOf(const char* lcAll, const char* lcMessages, const char* lang) {
    for (const char* value : {lcAll, lcMessages, lang}) {
        if (value == nullptr || *value == '\0') continue;
        // The first value that is set decides alone: "C" in LC_ALL gives English even when LANG is
        // "ru_RU.UTF-8".
        return std::string_view(value).starts_with("ru") ? HelpLanguage::russian : HelpLanguage::english;
    }
    return HelpLanguage::english;
}

HelpLanguage helpLanguageOfEnvironment() {
    return helpLanguageOf(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

}  // namespace host

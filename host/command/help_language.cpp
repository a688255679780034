/*
 * Picks the help's language from three locale variables, with the system's language as the
 * fallback; getenv's null for an unset variable goes straight in.
 */
#include "host/command/help_language.h"

#include <cstdlib>
#include <string_view>

#include "host/files/user_language.h"

namespace host {

HelpLanguage helpLanguageOf(const char* lcAll, const char* lcMessages, const char* lang, HelpLanguage unset) {
    for (const char* value : {lcAll, lcMessages, lang}) {
        if (value == nullptr || *value == '\0') continue;
        // The first non-empty value settles it: LC_ALL "C" gives English even when LANG is
        // "ru_RU.UTF-8".
        return std::string_view(value).starts_with("ru") ? HelpLanguage::russian : HelpLanguage::english;
    }
    return unset;
}

HelpLanguage helpLanguageOfEnvironment() {
    return helpLanguageOf(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"),
                          systemLanguageIsRussian() ? HelpLanguage::russian : HelpLanguage::english);
}

}  // namespace host

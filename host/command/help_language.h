// The language of --help: Russian where the locale asks for it, else English.
#pragma once

namespace host {

enum class HelpLanguage { english, russian };

// The first of LC_ALL, LC_MESSAGES and LANG that is set and not empty
// decides, as it does for the messages of any program: Russian when it starts
// with "ru" ("ru_RU.UTF-8", "ru"), else English. Null pointers are unset.
HelpLanguage helpLanguageOf(const char* lcAll, const char* lcMessages, const char* lang);

// The same for this process's environment.
HelpLanguage helpLanguageOfEnvironment();

}  // namespace host

// The language of --help: Russian where the locale asks for it (or, with no
// locale variable set, Windows' user interface language), else English.
#pragma once

namespace host {

enum class HelpLanguage { english, russian };

// The first of LC_ALL, LC_MESSAGES and LANG that is set and not empty
// decides, as it does for the messages of any program: Russian when it starts
// with "ru" ("ru_RU.UTF-8", "ru"), else English. Null pointers are unset.
// None set: `unset`.
HelpLanguage helpLanguageOf(const char* lcAll, const char* lcMessages, const char* lang,
                            HelpLanguage unset = HelpLanguage::english);

// The same for this process's environment; none set, Russian where the
// system's language is (host/files/user_language.h: Windows' user interface
// language), else English.
HelpLanguage helpLanguageOfEnvironment();

}  // namespace host

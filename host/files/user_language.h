// The language the user chose for the system, where the system has one of
// its own: Windows' user interface language. On Linux the locale's variables
// say it instead, and each use reads them.
#pragma once

namespace host {

// Windows: whether the user's interface language (GetUserDefaultUILanguage)
// is Russian, whatever its country. Elsewhere: false.
bool systemLanguageIsRussian();

}  // namespace host

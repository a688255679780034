/*
 * Masks off the sublanguage bits, so 0x0419 and 0x0819 both match.
 */
#include <windows.h>

#include "host/files/user_language.h"

namespace host {

bool systemLanguageIsRussian() { return PRIMARYLANGID(::GetUserDefaultUILanguage()) == LANG_RUSSIAN; }

}  // namespace host

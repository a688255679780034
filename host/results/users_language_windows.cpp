/*
 * Tests the primary language alone, so regional variants count too.
 */
#include <windows.h>

#include "host/results/users_language.h"

namespace host {

bool usersLanguageIsRussian() { return PRIMARYLANGID(::GetUserDefaultUILanguage()) == LANG_RUSSIAN; }

}  // namespace host

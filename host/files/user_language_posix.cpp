/*
 * Answers with a constant, so a call here cannot fail.
 */
#include "host/files/user_language.h"

namespace host {

bool systemLanguageIsRussian() { return false; }

}  // namespace host

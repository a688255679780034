/*
 * Answers from three environment variables, ranked by russianLocale.
 */
#include <cstdlib>

#include "host/results/users_language.h"

namespace host {

namespace {

std::string_view environment(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable gives null, which a string_view cannot take.
    return value ? value : "";
}

}  // namespace

bool usersLanguageIsRussian() {
    return russianLocale(environment("LC_ALL"), environment("LC_NUMERIC"), environment("LANG"));
}

}  // namespace host

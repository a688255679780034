// The format of a new default results log follows the user's language: a
// spreadsheet in Russian settings reads decimal commas and ";" as numbers
// and columns, and decimal points as text.
#pragma once

#include <optional>
#include <string_view>

#include "host/results/results_shape.h"

namespace host {

// The locale numbers are written in, as POSIX chooses it: LC_ALL when set,
// else LC_NUMERIC, else LANG (empty values count as not set); Russian when
// its language is "ru" ("ru_RU.UTF-8", "ru_UA", "ru"). LANGUAGE, which only
// orders the languages of messages, does not count.
bool russianLocale(std::string_view lcAll, std::string_view lcNumeric, std::string_view lang);

// Whether the user's language is Russian: on Linux by the environment, as
// russianLocale reads it (the variables, not setlocale: a locale need not be
// installed to be the user's); on Windows the user's interface language
// (GetUserDefaultUILanguage).
bool usersLanguageIsRussian();

// The format of a new log: the one asked for (--results-format); else for
// the window's default log excel where the user's language is Russian; else
// standard, as a log named with --results always was.
ResultsFormat newLogFormat(std::optional<ResultsFormat> asked, bool defaultLog);

}  // namespace host

// The words of --help: what each option takes, named after it (PNG, DIR, N),
// its meaning in English or Russian, and after the options the window's keys
// and where its files go.
#pragma once

#include <string>

#include "host/command/help_language.h"

namespace CLI {
class App;
}

namespace host {

// Gives every option of `app` its value's name and, in Russian, its Russian
// words; the help lists the synopsis `usage` (its lines after "usage: ")
// first and the keys and the places of the files last. An option the
// Russian words do not know keeps the English ones it was added with.
void describeOptions(CLI::App& app, HelpLanguage language, const std::string& usage);

}  // namespace host

// The class's results folder, set once for every account of a computer: the
// Windows installer's CLASSRESULTSDIR (msiexec /i ... CLASSRESULTSDIR=\\server\share\9Б),
// kept under HKEY_LOCAL_MACHINE\Software\surface-tension as ClassResultsDir.
#pragma once

#include <string>

namespace host {

// The folder in UTF-8; empty when none is set (or it cannot be read), and on
// Linux, where a school sets --results in the desktop entry instead.
std::string classResultsFolder();

}  // namespace host

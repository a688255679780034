// The one way between the program's text, which is UTF-8 everywhere (the
// command line, the messages, the files' names in them), and a path of the
// operating system. A path made straight from a std::string takes its bytes
// in the system's own code page, which on Windows is not UTF-8 ("папка"
// would become "Ð¿Ð°Ð¿ÐºÐ°"): every path of host/ is made and read here.
// On Linux both are the same bytes, whether they are UTF-8 or not.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace host {

// The path named by the UTF-8 text. On Windows a byte that is not part of a
// UTF-8 character stands for U+FFFD, as no file can be named by it.
std::filesystem::path pathOfUtf8(std::string_view utf8);

// The path as UTF-8 text; on Windows a lone half of a UTF-16 pair (which no
// UTF-8 holds) is U+FFFD.
std::string utf8OfPath(const std::filesystem::path& path);

}  // namespace host

// A Windows console shows text, not bytes: the program's UTF-8 goes to it as
// UTF-16 (WriteConsoleW), whatever its code page (866 on a Russian Windows),
// while a file or a pipe gets the bytes unchanged.
#pragma once

#include <cstddef>
#include <string_view>

namespace host {

// How much of `bytes` ends at a whole UTF-8 character: all of it but an
// unfinished sequence at its end (at most three bytes), which waits for the
// rest. Bytes that are no UTF-8 count as whole characters of their own.
std::size_t wholeUtf8Length(std::string_view bytes);

// On Windows: standard output and error, where they are a console, write
// there as UTF-16. Elsewhere nothing changes.
void writeConsolesAsText();

}  // namespace host

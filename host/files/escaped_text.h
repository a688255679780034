// Text as it may be written to a terminal: control characters and bytes that
// are not UTF-8 escaped as \xNN, so that nothing from outside (a path, a
// variable, a key script) can move the cursor, retitle the window or clear
// the screen. A backslash is no control character: escaped text escaped
// again is the same.
#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

namespace host {

// `text` escaped, cut after `characters` characters with "…".
std::string escapedText(std::string_view text, std::size_t characters = std::numeric_limits<std::size_t>::max());

}  // namespace host

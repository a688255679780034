// Text as it may be written to a terminal: control characters and bytes that
// are not UTF-8 escaped as \xNN, so that nothing from outside (a path, a
// variable, a key script) can move the cursor, retitle the window or clear
// the screen. A backslash is no control character: escaped text escaped
// again is the same.
#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace host {

// `text` escaped, cut after `characters` characters with "…".
std::string escapedText(std::string_view text, std::size_t characters = std::numeric_limits<std::size_t>::max());

// Where the first byte that escapedText would escape is (a control
// character, or a byte that is not UTF-8); nothing when there is none.
std::optional<std::size_t> firstEscapedByte(std::string_view text);

}  // namespace host

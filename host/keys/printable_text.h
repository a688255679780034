// Text from outside (a key script, a command line) as it may be shown in a
// message: control characters and bytes that are not UTF-8 escaped as \xNN,
// and cut to a few characters so that a long script is not printed whole.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace host {

inline constexpr std::size_t kShownCharacters = 40;

std::string printable(std::string_view text, std::size_t characters = kShownCharacters);

}  // namespace host

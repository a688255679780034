// Text put into the report's HTML: every character that could end a text,
// an attribute or start a tag written as its entity.
#pragma once

#include <string>
#include <string_view>

namespace host {

// `text` (UTF-8) with &, <, >, " and ' as entities; bytes that are not
// UTF-8 and control characters other than a line end or a tab become U+FFFD.
std::string htmlEscaped(std::string_view text);

}  // namespace host

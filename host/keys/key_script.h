// Key scripts: what a headless run types. UTF-8 text, each character one key
// (converted to code page 866); named keys in braces ({Enter}, {Down}, ...);
// {{ and }} stand for literal braces.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "host/files/failure.h"
#include "host/keys/key_list.h"

namespace host {

// The key texts as pollKey returns them; a failure quotes the script only
// through printable(). Line ends are keys unless `ignoreLineEnds` (a key
// file's lines are only lines).
Result<KeyList> keysOfScript(std::string_view utf8, bool ignoreLineEnds = false);

// The key text of a named key ("Enter", "F5", ...), if there is one.
std::optional<std::string> namedKey(std::string_view name);

}  // namespace host

/*
 * Forwards to escapedText, keeping the escaping rules in one place.
 */
#include "host/keys/printable_text.h"

#include "host/files/escaped_text.h"

namespace host {

std::string printable(std::string_view text, std::size_t characters) { return escapedText(text, characters); }

}  // namespace host

/*
 * Composes each failure's message when the failure is made, and prints through one function that
 * escapes the line.
 */
#include "host/files/failure.h"

#include <iostream>

#include "host/files/escaped_text.h"

namespace host {

Failure cannotWrite(std::string path, std::string reason) {
    // Built before the return moves `path` and `reason` away.
    std::string message = "cannot write " + path + ": " + reason;
    return {std::move(path), std::move(reason), std::move(message)};
}

Failure failureOf(std::string path, std::string reason, std::string message) {
    return {std::move(path), std::move(reason), std::move(message)};
}

Failure failureOf(std::string reason) {
    std::string message = reason;
    return {{}, std::move(reason), std::move(message)};
}

// A newline inside `line` comes out as \x0a, so each call prints one line.
void say(std::string_view line) { std::cerr << "surface-tension: " << escapedText(line) << '\n'; }

void tell(const Failure& failure) { say(failure.message); }

}  // namespace host

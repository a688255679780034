// The one way the host tells that a file or an input could not be used, and
// why: a Failure, returned as `Failed` by what returns nothing else and inside
// a `Result<T>` by what returns a value. `tell` prints one on stderr.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "display/program_stop.h"

namespace host {

struct Failure {
    std::string path;                                                // the file or the input; empty when there is none
    std::string reason;                                              // the operating system's or the library's, or ours
    std::string message;                                             // the whole line told, without the program's name
    display::ExitStatus status = display::ExitStatus::fileUnusable;  // a run it stops ends so
};

// "cannot write PATH: REASON".
Failure cannotWrite(std::string path, std::string reason);
// A failure of `path` told as `message` (a reading, a command line's).
Failure failureOf(std::string path, std::string reason, std::string message);
// A failure with no file: the message is the reason.
Failure failureOf(std::string reason);

// Nothing when it went well.
using Failed = std::optional<Failure>;

// A value, or the failure that stopped it being made.
template <class T>
class Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(Failure failure) : state_(std::in_place_index<1>, std::move(failure)) {}

    explicit operator bool() const { return state_.index() == 0; }
    T& operator*() { return std::get<0>(state_); }
    const T& operator*() const { return std::get<0>(state_); }
    T* operator->() { return &std::get<0>(state_); }
    const T* operator->() const { return &std::get<0>(state_); }
    const Failure& failure() const { return std::get<1>(state_); }
    // The failure as a `Failed`: nothing when there is a value.
    Failed failed() const { return *this ? Failed{} : Failed{failure()}; }

private:
    std::variant<T, Failure> state_;
};

// A line on stderr, after the program's name: "surface-tension: LINE", its
// control characters escaped (escapedText).
void say(std::string_view line);
// The failure's message on stderr.
void tell(const Failure& failure);

}  // namespace host

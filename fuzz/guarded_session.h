// One whole run of the program from start-up, headless, typing the given
// keys, with a watch on virtual time: a run that goes on for longer than a
// budget without asking for a key is stopped and reported as run away.
//
// The longest stretch between two key polls in the program is the title's
// wipe and lettering after the first space bar (about 6.5 s of virtual time),
// then the graphic description's pull of the thread (a few seconds); the
// budget leaves a wide margin above them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "display/machine.h"
#include "display/program_stop.h"

namespace fuzz {

inline constexpr std::int64_t kKeyWaitBudgetNs = 60'000'000'000;  // 60 s virtual

struct SessionResult {
    display::ExitStatus exitStatus = display::ExitStatus::ended;  // meaningless when it ran away
    bool ranAway = false;                                         // stopped asking for keys for longer than the budget
    std::int64_t ranAwayAtNs = 0;                                 // virtual time when it was stopped
    std::size_t keysDelivered = 0;
    std::int64_t longestStretchNs = 0;  // the longest virtual time between two polls of an empty keyboard
};

// Called each time the program polls an empty keyboard, before the next key
// is handed over: the screen is then complete and waiting for the pupil.
using KeyPollObserver = std::function<void(const display::Machine&)>;

SessionResult runSession(display::Machine& machine, const std::vector<std::string>& keys,
                         const KeyPollObserver& onKeyPoll = {}, std::int64_t budgetNs = kKeyWaitBudgetNs);

}  // namespace fuzz

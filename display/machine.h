// The emulated machine that the program runs on: its clock, screen, keyboard
// and random source. The host owns it and connects its back-end to it.
#pragma once

#include "display/display.h"
#include "display/keyboard.h"
#include "display/random_unit.h"
#include "display/virtual_clock.h"

namespace display {

struct Machine {
    VirtualClock clock;
    Display display{clock};
    Keyboard keyboard{clock};
    RandomUnit random;

    // An empty counting loop from 1 to n in the given counter, the only means
    // of pacing; each count charges the same virtual time.
    void busyDelay(float& counter, int n) {
        for (counter = 1; counter <= static_cast<float>(n); counter += 1) {
        }
        clock.charge(kCosts.busyDelayCount * (n > 0 ? n : 0));
    }
};

// Connects a back-end to the machine for as long as the run lasts: it gets
// the empty polls of the keyboard and, if it paces, the clock's advances.
class BackEndConnection {
public:
    BackEndConnection(Machine& machine, KeySource& keys, PacingListener* pacing = nullptr) : machine_(machine) {
        machine_.keyboard.setSource(&keys);
        machine_.clock.setListener(pacing);
    }
    ~BackEndConnection() {
        machine_.keyboard.setSource(nullptr);
        machine_.clock.setListener(nullptr);
    }
    BackEndConnection(const BackEndConnection&) = delete;
    BackEndConnection& operator=(const BackEndConnection&) = delete;

private:
    Machine& machine_;
};

}  // namespace display

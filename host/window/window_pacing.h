// The window's pace while the program draws or counts: real time kept in
// step with virtual time, the screen shown once a refresh, and the events
// looked at now and then; the sleeps are spent in the event wait.
#pragma once

#include <cstdint>

#include "host/realtime/real_time_pacer.h"
#include "host/window/event_pump.h"
#include "host/window/presenter.h"

namespace host {

class WindowPacing {
public:
    // Virtual time `virtualNs` stands for the moment the window was first looked at.
    WindowPacing(double speed, Presenter& picture, EventPump& events, std::int64_t virtualNs);

    // Virtual time `virtualNs` stands for now: after a wait for a key the
    // program goes on from the moment of the key.
    void restart(std::int64_t virtualNs);
    // Virtual time has come to `virtualNs`: sleeps until real time catches up.
    void keepPace(std::int64_t virtualNs);

private:
    RealTimePacer pacer_;
    Presenter& picture_;
    EventPump& events_;
};

}  // namespace host

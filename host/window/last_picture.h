// The program has ended: its last picture stays until a key, the window's
// closing or a signal, for a few seconds at most (none at --speed max).
#pragma once

#include "host/window/event_pump.h"
#include "host/window/presenter.h"

namespace host {

void holdLastPicture(Presenter& picture, EventPump& events, double speed);

}  // namespace host

// Thrown by a host to end the run from inside a wait or a drawing: the window
// was closed, a signal arrived, or a key script ran out.
#pragma once

namespace display {

struct ProgramStop {
    int exitStatus;
};

}  // namespace display

#pragma once

#include "app/program.h"

namespace title {

// The blackboard, the sponge wiping the credits and the topic heading;
// returns after the last space bar.
void runTitleSequence(app::Program& program);

}  // namespace title

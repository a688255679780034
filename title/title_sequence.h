#pragma once

#include "program/program.h"

namespace title {

// The blackboard, the sponge wiping the credits and the topic heading;
// returns after the last space bar.
void runTitleSequence(context::Program& program);

}  // namespace title

/*
 * Drives the sponge from a table of straight runs, where one running number stands for y in
 * vertical runs and x in horizontal ones. wipeCredits advances that number in
 * program.state.stepValue, and moveSpongeOneStep reads it back to turn the table's coordinates
 * into boxes and a block position. The sponge image must already be in
 * program.state.title.spongeBlock.
 */
#include "title/sponge_wipe.h"

#include "display/colours.h"

namespace title {

namespace {

// At step 140, s(7) gives 147 while at(80) stays 80.
constexpr PhaseCoordinate s(float offset) { return stepPlus(offset); }
constexpr PhaseCoordinate at(float value) { return fixedAt(value); }

}  // namespace

// s is the step value; each phase runs it from first to last inclusive.
const std::array<WipePhase, 7> kWipePhases = {{
    // up from the ledge
    {140,
     88,
     -1,
     {at(80), s(7), at(105), s(9)},
     {at(80), s(-2), at(105), s(8)},
     {at(80), s(-2)},
     100,
     PhaseBox{at(80), s(9), at(105), s(9)}},
    // right along the top of the credits
    {80, 180, +1, {s(0), at(86), s(1), at(96)}, {s(1), at(86), s(26), at(95)}, {s(1), at(86)}, 50, {}},
    // down
    {86, 99, +1, {at(180), s(-1), at(206), s(0)}, {at(180), s(1), at(206), s(11)}, {at(180), s(1)}, 100, {}},
    // back left
    {180, 106, -1, {s(1), at(99), s(27), at(110)}, {s(0), at(99), s(26), at(109)}, {s(0), at(99)}, 70, {}},
    // down
    {99, 114, +1, {at(106), s(-1), at(132), s(0)}, {at(106), s(1), at(132), s(11)}, {at(106), s(1)}, 100, {}},
    // right again
    {106, 180, +1, {s(-1), at(114), s(25), at(125)}, {s(1), at(114), s(26), at(124)}, {s(1), at(114)}, 50, {}},
    // down to the ledge
    {114, 138, +1, {at(180), s(-1), at(206), s(0)}, {at(180), s(1), at(206), s(11)}, {at(180), s(1)}, 100, {}},
}};

namespace {

void fillPhaseBox(display::Display& display, const PhaseBox& box, float step, int colour) {
    display.fillBox(box.x1.at(step), box.y1.at(step), box.x2.at(step), box.y2.at(step), colour);
}

// The trail must come before the clearing because they overlap: at step 80 of the second phase
// grey covers x 80 to 81, then black covers 81 to 106, leaving column 80 grey.
void moveSpongeOneStep(context::Program& program, const WipePhase& phase) {
    auto& display = program.display();
    const float step = program.state.stepValue;
    fillPhaseBox(display, phase.trail, step, display::colour::darkGrey);
    fillPhaseBox(display, phase.clearing, step, display::colour::black);
    display.putBlock(phase.put.x.at(step), phase.put.y.at(step), program.state.title.spongeBlock);
    program.busyDelay(phase.pause);
    if (phase.trailAfterPause) fillPhaseBox(display, *phase.trailAfterPause, step, display::colour::darkGrey);
}

// The sign of the step picks the comparison, so the first phase, 140 down to 88, makes 53 moves.
bool stepWithin(const WipePhase& phase, float step) { return phase.step > 0 ? step <= phase.last : step >= phase.last; }

}  // namespace

// The loop variable is a reference into the shared state, which is left at 139, one past the final
// phase's last value.
void wipeCredits(context::Program& program) {
    auto& step = program.state.stepValue;
    for (const auto& phase : kWipePhases)
        for (step = phase.first; stepWithin(phase, step); step += phase.step) moveSpongeOneStep(program, phase);
}

}  // namespace title

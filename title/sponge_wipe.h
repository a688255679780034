// The sponge rises from the ledge and zig-zags over the credits, leaving board
// grey behind it, and comes to rest on the ledge further right.
#pragma once

#include <array>
#include <optional>

#include "program/program.h"

namespace title {

// One coordinate of a rectangle in a phase: fixed, or the step value plus an
// offset.
struct PhaseCoordinate {
    float offset;
    bool followsStep;

    constexpr float at(float step) const { return followsStep ? step + offset : offset; }
};

constexpr PhaseCoordinate fixedAt(float value) { return {value, false}; }
constexpr PhaseCoordinate stepPlus(float offset) { return {offset, true}; }

struct PhaseBox {
    PhaseCoordinate x1, y1, x2, y2;
};

struct PhasePoint {
    PhaseCoordinate x, y;
};

// One straight run of the sponge, one logical unit per step. Every step
// paints the trail grey, blacks out the sponge's new place, puts the sponge
// there and pauses.
struct WipePhase {
    float first, last, step;
    PhaseBox trail;
    PhaseBox clearing;
    PhasePoint put;
    int pause;
    std::optional<PhaseBox> trailAfterPause;
};

extern const std::array<WipePhase, 7> kWipePhases;

// Moves the captured sponge (program.state.title.spongeBlock) through the
// seven phases, with program.state.stepValue as the step value.
void wipeCredits(context::Program& program);

}  // namespace title

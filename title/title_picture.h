// The title picture: a classroom blackboard with its sponge, chalk, an
// instrument panel, a protractor and chalk lettering, drawn in the logical
// window (0, 0)-(350, 200).
#pragma once

#include <optional>
#include <span>

#include "display/display.h"
#include "display/shapes.h"
#include "program/program.h"
#include "title/lettering_points.h"

namespace title {

// The sponge at rest before the animation, and the box it wipes.
inline constexpr display::Rect kSpongeBox{80, 140, 105, 149};
inline constexpr display::Rect kCreditsBox{80, 87, 205, 123};

// Draws the whole picture, group after group, on a cleared graphics screen
// with the logical window and white on black in force. The sponge's dots take
// fifty pairs of values from the machine's random source.
void drawTitlePicture(context::Program& program);

// Writes Лабораторная работа. on the board in the current colour.
void drawLabWorkLettering(display::Display& display);

// Plots the lettering glyph by glyph, point by point (no colour: the current
// foreground).
void plotLettering(display::Display& display, std::span<const LetteringGlyph> glyphs, std::optional<int> colour = {});

}  // namespace title

// Which part of the screen changed between two pictures of it: the window
// repaints that part only.
#pragma once

#include <optional>

#include "display/display.h"
#include "host/realtime/rect.h"

namespace host {

// The smallest rectangle of the 640 x 350 screen that holds every pixel that
// differs between `before` and `after`; nothing when they are the same.
std::optional<Rect> changedArea(const display::Framebuffer& before, const display::Framebuffer& after);

}  // namespace host

// The rows of the picture a frame of the page has to send: those that differ
// from the picture shown, and those something stands over.
#pragma once

#include "display/display.h"

namespace host::web {

// Pixel rows [first, end) of the 640 x 350 picture; empty when first >= end.
struct RowSpan {
    int first = 0;
    int end = 0;

    bool empty() const { return first >= end; }
    int count() const { return empty() ? 0 : end - first; }
    bool operator==(const RowSpan&) const = default;
};

inline constexpr RowSpan kAllRows{0, display::kScreenHeight};

// The smallest span holding both.
RowSpan unite(RowSpan a, RowSpan b);
bool overlap(RowSpan a, RowSpan b);

// From the first row that differs to the last one; empty when none does.
RowSpan changedRows(const display::Framebuffer& before, const display::Framebuffer& after);

// The pixel rows of the text rows `top` to `bottom` (1-based, both included).
RowSpan textRows(int top, int bottom);

}  // namespace host::web

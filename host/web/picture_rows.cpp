/*
 * Finds which pixel rows differ between two pictures and does arithmetic on half-open row spans,
 * where an empty span adds nothing to a union and overlaps nothing.
 */
#include "host/web/picture_rows.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace host::web {

namespace {

constexpr int kCellHeight = display::kScreenHeight / display::kTextRows;

bool rowDiffers(const display::Framebuffer& before, const display::Framebuffer& after, int row) {
    const auto at = static_cast<std::size_t>(row) * display::kScreenWidth;
    return std::memcmp(before.data() + at, after.data() + at, display::kScreenWidth) != 0;
}

}  // namespace

RowSpan unite(RowSpan a, RowSpan b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {std::min(a.first, b.first), std::max(a.end, b.end)};
}

bool overlap(RowSpan a, RowSpan b) { return !a.empty() && !b.empty() && a.first < b.end && b.first < a.end; }

RowSpan changedRows(const display::Framebuffer& before, const display::Framebuffer& after) {
    int first = 0;
    while (first < display::kScreenHeight && !rowDiffers(before, after, first)) ++first;
    if (first == display::kScreenHeight) return {};
    // Row `first` is known to differ, so the backward scan stops there at the latest and needs no
    // bound.
    int end = display::kScreenHeight;
    while (!rowDiffers(before, after, end - 1)) --end;
    return {first, end};
}

// With 14-pixel cells, text rows 2 to 3 give [14, 42). Rows off the screen are clamped, and a
// reversed range comes out empty.
RowSpan textRows(int top, int bottom) {
    const int first = std::clamp(top - 1, 0, display::kTextRows) * kCellHeight;
    const int end = std::clamp(bottom, 0, display::kTextRows) * kCellHeight;
    return {first, std::max(first, end)};
}

}  // namespace host::web

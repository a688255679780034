/*
 * Two frames are compared row by row from both ends to find the first and last differing rows,
 * then pixel by pixel between those to find the outermost differing columns.
 */
#include "host/window/changed_area.h"

#include <algorithm>
#include <cstring>

namespace host {

namespace {

constexpr int kWidth = display::kScreenWidth;
constexpr int kHeight = display::kScreenHeight;

const std::uint8_t* rowOf(const display::Framebuffer& screen, int y) {
    return screen.data() + static_cast<std::size_t>(y) * kWidth;
}

bool rowsDiffer(const display::Framebuffer& before, const display::Framebuffer& after, int y) {
    return std::memcmp(rowOf(before, y), rowOf(after, y), kWidth) != 0;
}

}  // namespace

std::optional<Rect> changedArea(const display::Framebuffer& before, const display::Framebuffer& after) {
    int top = 0;
    while (top < kHeight && !rowsDiffer(before, after, top)) ++top;
    if (top == kHeight) return std::nullopt;
    // Row top is known to differ, so this upward scan stops there at the latest and needs no bound
    // of its own.
    int bottom = kHeight - 1;
    while (!rowsDiffer(before, after, bottom)) --bottom;
    int left = kWidth, right = -1;
    for (int y = top; y <= bottom; ++y) {
        const std::uint8_t* a = rowOf(before, y);
        const std::uint8_t* b = rowOf(after, y);
        // Both scans stop at the edges found so far: once left is 100, later rows are read only
        // through column 99.
        int x = 0;
        while (x < left && a[x] == b[x]) ++x;
        left = std::min(left, x);
        x = kWidth - 1;
        while (x > right && a[x] == b[x]) --x;
        right = std::max(right, x);
    }
    return Rect{left, top, right - left + 1, bottom - top + 1};
}

}  // namespace host

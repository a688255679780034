// A machine in the title's starting state (graphics mode, the logical window
// (0, 0)-(350, 200), white on black) with the program on it, for the tests
// that run the title's steps one by one.
#pragma once

#include <algorithm>
#include <memory>

#include "display/machine.h"
#include "program/program.h"
#include "title/title_picture.h"

namespace title_testing {

// A rectangle of screen pixels, corners included.
struct PixelRect {
    int left, top, right, bottom;
    bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

struct TitleBench {
    std::unique_ptr<display::Machine> machine = std::make_unique<display::Machine>();
    context::Program program{*machine};

    TitleBench() {
        display().setGraphicsMode();
        display().setLogicalWindow(0, 0, 350, 200);
        display().setColors(15, 0);
    }

    display::Display& display() { return machine->display; }
    const display::Display& display() const { return machine->display; }
    int pixelAt(float x, float y) const { return display().pixel(display().mapX(x), display().mapY(y)); }

    PixelRect pixels(const display::Rect& box) const {
        const auto& d = display();
        return {std::min(d.mapX(box.x1), d.mapX(box.x2)), std::min(d.mapY(box.y1), d.mapY(box.y2)),
                std::max(d.mapX(box.x1), d.mapX(box.x2)), std::max(d.mapY(box.y1), d.mapY(box.y2))};
    }

    // Counts the pixels of a colour inside a rectangle.
    int count(const PixelRect& r, int colour) const {
        int n = 0;
        for (int y = r.top; y <= r.bottom; ++y)
            for (int x = r.left; x <= r.right; ++x)
                if (display().pixel(x, y) == colour) ++n;
        return n;
    }
};

}  // namespace title_testing

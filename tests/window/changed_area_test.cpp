// The part of the screen a present repaints: the smallest rectangle that
// holds every changed pixel.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "host/window/changed_area.h"

namespace host {

// Rectangles are printed as the window's geometry tests print them.
void PrintTo(const Rect& r, std::ostream* os);

}  // namespace host

namespace {

constexpr int kWidth = display::kScreenWidth;
constexpr int kHeight = display::kScreenHeight;

struct Pixel {
    int x, y;
};

display::Framebuffer changedAt(const display::Framebuffer& screen, const std::vector<Pixel>& pixels) {
    display::Framebuffer changed = screen;
    for (const Pixel& p : pixels) changed[static_cast<std::size_t>(p.y * kWidth + p.x)] ^= 9;
    return changed;
}

std::vector<Pixel> wholeRow(int y) {
    std::vector<Pixel> row;
    for (int x = 0; x < kWidth; ++x) row.push_back({x, y});
    return row;
}

TEST(ChangedArea, IsTheSmallestRectangleHoldingEveryChangedPixel) {
    struct Case {
        std::string what;
        std::vector<Pixel> changed;
        std::optional<host::Rect> expected;
    };
    std::vector<Pixel> everything;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) everything.push_back({x, y});
    const std::vector<Case> cases = {
        {"nothing", {}, std::nullopt},
        {"one pixel", {{17, 33}}, host::Rect{17, 33, 1, 1}},
        {"the first pixel", {{0, 0}}, host::Rect{0, 0, 1, 1}},
        {"the last pixel", {{kWidth - 1, kHeight - 1}}, host::Rect{kWidth - 1, kHeight - 1, 1, 1}},
        {"the first row", wholeRow(0), host::Rect{0, 0, kWidth, 1}},
        {"the last row", wholeRow(kHeight - 1), host::Rect{0, kHeight - 1, kWidth, 1}},
        {"two far corners", {{kWidth - 1, 3}, {2, kHeight - 2}}, host::Rect{2, 3, kWidth - 2, kHeight - 4}},
        // The widest row is not the first or the last one changed.
        {"a cross", {{100, 50}, {40, 60}, {300, 60}, {100, 70}}, host::Rect{40, 50, 261, 21}},
        {"the whole screen", everything, host::Rect{0, 0, kWidth, kHeight}},
    };
    display::Framebuffer screen{};
    for (std::size_t i = 0; i < screen.size(); ++i) screen[i] = static_cast<std::uint8_t>(i * 7 % 16);
    for (const auto& c : cases) {
        EXPECT_EQ(host::changedArea(screen, changedAt(screen, c.changed)), c.expected) << c.what;
        // The same either way round.
        EXPECT_EQ(host::changedArea(changedAt(screen, c.changed), screen), c.expected) << c.what;
    }
}

}  // namespace

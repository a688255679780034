// The program's icon at Windows' small sizes, drawn bold for them: at 16
// pixels the thread and the frame still stand out of the grey ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/pictures/png_image.h"

namespace {

// How bright a pixel is: its darkest channel (the white thread and frame are
// bright in all three, the grey ground, the brown stand and the blue water not).
int whiteness(const host::RgbImage& icon, int x, int y) {
    const auto at = static_cast<std::size_t>(3 * (y * icon.width + x));
    return std::min({icon.rgb[at], icon.rgb[at + 1], icon.rgb[at + 2]});
}

struct IconCase {
    int size;
    // Where the thread and the frame's bar are, in pixels of that size.
    int threadX, threadY, barY;
};

TEST(SmallIcons, TheThreadAndTheFrameStandOutAtEverySmallSize) {
    const std::vector<IconCase> cases = {{16, 7, 5, 9}, {24, 11, 7, 14}, {32, 14, 10, 18}};
    for (const auto& c : cases) {
        const auto icon = host::readPng(std::string(ST_ICON_DIR) + "/" + std::to_string(c.size) + ".png");
        ASSERT_TRUE(icon) << c.size << ": " << icon.failure().reason;
        ASSERT_EQ(icon->width, c.size);
        ASSERT_EQ(icon->height, c.size);
        EXPECT_GE(whiteness(*icon, c.threadX, c.threadY), 200) << c.size << ": the thread";
        EXPECT_LE(whiteness(*icon, c.threadX - 2, c.threadY), 120) << c.size << ": the ground beside the thread";
        int barPixels = 0;
        for (int x = 0; x < c.size; ++x) barPixels += whiteness(*icon, x, c.barY) >= 200 ? 1 : 0;
        EXPECT_GE(barPixels, c.size / 2) << c.size << ": the frame's bar, across half the icon";
    }
}

}  // namespace

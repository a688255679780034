#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "host/realtime/window_geometry.h"

namespace host {

void PrintTo(const Size& s, std::ostream* os) { *os << s.width << " x " << s.height; }
void PrintTo(const Rect& r, std::ostream* os) { *os << r.width << " x " << r.height << " at " << r.x << ", " << r.y; }

}  // namespace host

namespace {

TEST(WindowGeometry, DefaultWindowIsTheLargest4By3SizeInNinetyPercentOfTheDesktop) {
    struct Case {
        host::Size usable, expected;
    };
    const std::vector<Case> cases = {
        {{1366, 768}, {920, 690}},     // a small laptop: no longer 640 x 480
        {{1366, 740}, {888, 666}},     // the same with a panel
        {{1920, 1040}, {1248, 936}},   // a full-HD desktop with a panel
        {{1280, 1024}, {1152, 864}},   // limited by the width
        {{3840, 2100}, {2520, 1890}},  // 4K: limited by the height
        {{800, 600}, {720, 540}},
        {{700, 520}, {640, 480}},  // 90 % would be smaller than 640 x 480, the desktop holds it
        {{640, 480}, {640, 480}},
        {{600, 400}, {532, 399}},  // a desktop below 640 x 480: all of it that 4:3 allows
        {{0, 0}, {640, 480}},      // nothing reported: 640 x 480
    };
    for (const auto& c : cases) {
        const host::Size size = host::defaultWindowSize(c.usable);
        EXPECT_EQ(size, c.expected) << c.usable.width << "x" << c.usable.height;
        EXPECT_EQ(size.width * 3, size.height * 4) << c.usable.width << "x" << c.usable.height;
    }
}

TEST(WindowGeometry, PictureIsTheLargestCentred4By3Area) {
    struct Case {
        host::Size drawable;
        host::Rect expected;
    };
    const std::vector<Case> cases = {
        {{1280, 960}, {0, 0, 1280, 960}},      // 4:3 already: no bars
        {{1000, 500}, {166, 0, 667, 500}},     // wide: bars left and right
        {{640, 800}, {0, 160, 640, 480}},      // tall: bars above and below
        {{1921, 1080}, {240, 0, 1440, 1080}},  // odd margin: the extra pixel goes right
        {{2560, 1600}, {213, 0, 2133, 1600}},  // a HiDPI drawable
        {{0, 0}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(host::pictureArea(c.drawable), c.expected) << c.drawable.width << "x" << c.drawable.height;
}

TEST(WindowGeometry, EnlargementIsByWholeFactorsNotExceedingTheArea) {
    struct Case {
        host::Size area, expected;
    };
    const host::Size screen{640, 350};
    // clang-format off
    const std::vector<Case> cases = {
        {{1280, 960}, {1280, 700}},   // rows twice, then smoothed from 700 to 960
        {{640, 480}, {640, 350}},     // rows once
        {{1440, 1080}, {1280, 1050}}, // columns twice, rows three times
        {{2880, 2160}, {2560, 2100}},
        {{400, 300}, {640, 350}},     // smaller than the screen: no enlargement
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(host::integerScaledSize(screen, c.area), c.expected) << c.area.width << "x" << c.area.height;
}

}  // namespace

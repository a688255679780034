// Drawing operations: the logical window mapping, circles, flood fills,
// pixel blocks and clipping.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iomanip>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "display/argument_checks.h"
#include "display/machine.h"
#include "display/rounding.h"
#include "tests/support/case_names.h"

namespace {

class Drawing : public ::testing::Test {
protected:
    Drawing() { d.setGraphicsMode(); }

    int count(int colour) const {
        return static_cast<int>(std::count(d.framebuffer().begin(), d.framebuffer().end(), colour));
    }

    struct Extent {
        int left = 9999, top = 9999, right = -1, bottom = -1;
    };
    Extent extentOf(int colour) const {
        Extent e;
        for (int y = 0; y < display::kScreenHeight; ++y)
            for (int x = 0; x < display::kScreenWidth; ++x)
                if (d.pixel(x, y) == colour) {
                    e.left = std::min(e.left, x);
                    e.right = std::max(e.right, x);
                    e.top = std::min(e.top, y);
                    e.bottom = std::max(e.bottom, y);
                }
        return e;
    }

    display::Machine machine;
    display::Display& d = machine.display;
};

struct MappingCase {
    float x, y;
    int px, py;
};

void PrintTo(const MappingCase& c, std::ostream* os) {
    *os << "(" << c.x << ", " << c.y << ") at pixel (" << c.px << ", " << c.py << ")";
}

class LogicalWindowMapping : public ::testing::TestWithParam<MappingCase> {};

TEST_P(LogicalWindowMapping, MapsTheProgramsWindow) {
    display::Machine machine;
    auto& d = machine.display;
    d.setGraphicsMode();
    d.setLogicalWindow(0, 0, 350, 200);
    const auto c = GetParam();
    EXPECT_EQ(d.mapX(c.x), c.px) << c.x;
    EXPECT_EQ(d.mapY(c.y), c.py) << c.y;
    d.plot(c.x, c.y, 12);
    EXPECT_EQ(d.pixel(c.px, c.py), 12);
}

// 175 and 100 are exact halves of the true quotients; the double scale factors
// lie just below (x) and just above (y) them.
INSTANTIATE_TEST_SUITE_P(Points, LogicalWindowMapping,
                         ::testing::Values(MappingCase{0, 0, 0, 0}, MappingCase{350, 200, 639, 349},
                                           MappingCase{175, 100, 319, 175}, MappingCase{80, 140, 146, 244},
                                           MappingCase{105, 149, 192, 260}),
                         [](const auto& test) {
    return "X" + testing_support::caseName(test.param.x) + "_Y" + testing_support::caseName(test.param.y);
});

TEST_F(Drawing, WindowSortsCornersAndRadiiFollowTheXScale) {
    d.setLogicalWindow(350, 200, 0, 0);
    EXPECT_EQ(d.mapX(350), 639);
    EXPECT_EQ(d.mapRadius(12), 22);  // 12 x 639/350 = 21.9
    EXPECT_EQ(d.mapRadius(1.5), 3);  // 2.74
}

// Calls against the display's rules stop a debug build loudly; a release
// build ignores them.
TEST_F(Drawing, CallsAgainstTheRules) {
    d.setLogicalWindow(0, 0, 350, 200);
    display::PixelBlock tooSmall(99);  // 16 x 12 pixels need 100 bytes
    display::PixelBlock block(1204);
    if constexpr (display::kCheckArguments) {
        EXPECT_DEATH(d.setLogicalWindow(0, 0, 0, 10), "setLogicalWindow");
        EXPECT_DEATH(d.captureBlock(0, 0, 15 * 350 / 639.0f, 11 * 200 / 349.0f, tooSmall), "captureBlock");
        d.dropLogicalWindow();
        d.captureBlock(0, 0, 15, 11, block);
        EXPECT_DEATH(d.putBlock(630, 345, block), "putBlock");
        EXPECT_DEATH(d.plot(1, 1, 16), "colour");
        EXPECT_DEATH(d.moveCursor(26, 1), "moveCursor");
    } else {
        d.setLogicalWindow(0, 0, 0, 10);
        EXPECT_EQ(d.logicalWindow()->x2, 350);
        d.dropLogicalWindow();
        d.captureBlock(0, 0, 15, 11, tooSmall);
        EXPECT_TRUE(tooSmall.empty());
        d.fillBox(0, 0, 15, 11, 3);
        d.captureBlock(0, 0, 15, 11, block);
        d.putBlock(630, 345, block);  // the part off the screen is dropped
        EXPECT_EQ(d.pixel(639, 349), 3);
        d.moveCursor(26, 1);
        EXPECT_EQ(d.cursorRow(), 25);
    }
}

TEST_F(Drawing, PixelCoordinatesRoundHalvesToEven) {
    d.plot(2.5, 3.5, 9);
    EXPECT_EQ(d.pixel(2, 4), 9);
    d.plot(3.5, 2.5, 10);
    EXPECT_EQ(d.pixel(4, 2), 10);
}

TEST_F(Drawing, LinesIncludeBothEndsAndBoxesTheirEdges) {
    d.drawLine(10, 10, 20, 14, 3);
    EXPECT_EQ(d.pixel(10, 10), 3);
    EXPECT_EQ(d.pixel(20, 14), 3);
    EXPECT_EQ(count(3), 11);  // one pixel a column on a shallow slope

    d.drawBox(50, 60, 40, 50, 5);  // corners in any order
    EXPECT_EQ(count(5), 40);
    EXPECT_EQ(d.pixel(45, 55), 0);
    d.fillBox(40, 50, 50, 60, 6);
    EXPECT_EQ(count(6), 121);
}

TEST_F(Drawing, RadiusTwoCircleWithTheDefaultAspect) {
    d.drawCircle(100, 100, 2, 14);
    const auto e = extentOf(14);
    EXPECT_EQ(e.left, 98);
    EXPECT_EQ(e.right, 102);
    EXPECT_EQ(e.top, 99);
    EXPECT_EQ(e.bottom, 101);
    EXPECT_EQ(d.pixel(100, 100), 0);
}

TEST_F(Drawing, AspectBelowOneScalesTheVerticalRadius) {
    // aspect 0.565: A = 145, so a radius of 130 is 74 pixels high
    d.drawCircle(460, 125, 130, 7, {}, 0.565f);
    const auto e = extentOf(7);
    EXPECT_EQ(e.left, 330);
    EXPECT_EQ(e.right, 590);
    EXPECT_EQ(e.top, 51);
    EXPECT_EQ(e.bottom, 199);
}

TEST_F(Drawing, AspectAboveOneScalesTheHorizontalRadius) {
    d.drawCircle(300, 175, 100, 7, {}, 2.0f);  // A = 128: half as wide
    const auto e = extentOf(7);
    EXPECT_EQ(e.right - e.left, 100);
    EXPECT_EQ(e.bottom - e.top, 200);
}

TEST_F(Drawing, ArcsRunCounterClockwiseAndThroughZero) {
    // from 3pi/2 (down) through 0 (right) to pi/2 (up): the right half
    d.drawCircle(300, 175, 50, 7, display::ArcAngles{4.71f, 1.57f}, 1.0f);
    const auto right = extentOf(7);
    EXPECT_EQ(right.right, 350);
    EXPECT_GE(right.left, 298);  // at most the point just past each end
    EXPECT_EQ(right.top, 125);
    EXPECT_EQ(right.bottom, 225);

    display::Machine other;
    other.display.setGraphicsMode();
    // from pi/2 to 3pi/2: the left half
    other.display.drawCircle(300, 175, 50, 7, display::ArcAngles{1.5708f, 4.7124f}, 1.0f);
    int rightOfCentre = 0, leftOfCentre = 0;
    for (int y = 0; y < 350; ++y)
        for (int x = 0; x < 640; ++x)
            if (other.display.pixel(x, y) == 7) (x > 301 ? rightOfCentre : leftOfCentre) += 1;
    EXPECT_EQ(rightOfCentre, 0);
    EXPECT_GT(leftOfCentre, 100);
}

TEST_F(Drawing, FloodFillInsideAnOutlineOfTheFillColourStopsAtIt) {
    d.drawBox(100, 100, 200, 150, 7);
    d.floodFill(150, 125, 7);
    EXPECT_EQ(count(7), 101 * 51);
    EXPECT_EQ(d.pixel(99, 125), 0);
    EXPECT_EQ(d.pixel(201, 125), 0);
}

TEST_F(Drawing, FloodFillPaintsNothingFromTheBorderOrOffTheScreen) {
    d.drawBox(100, 100, 200, 150, 15);
    d.floodFill(100, 120, 8, 15);  // on the border colour
    d.floodFill(-1, 120, 8, 15);
    d.floodFill(120, 350, 8, 15);
    EXPECT_EQ(count(8), 0);
}

TEST_F(Drawing, FloodFillPaintsOverEveryColourButTheBorder) {
    d.drawBox(100, 100, 200, 150, 15);
    d.fillBox(120, 110, 130, 120, 4);
    d.drawLine(101, 140, 199, 140, 2);  // a line of another colour does not stop it
    d.floodFill(150, 125, 8, 15);
    EXPECT_EQ(count(8), 99 * 49);
    EXPECT_EQ(count(4), 0);
    EXPECT_EQ(d.pixel(50, 50), 0);
}

TEST_F(Drawing, FloodFillRunAlreadyOfTheFillColourDoesNotPassItOn) {
    // a closed box split by a row that already has the fill colour
    d.drawBox(100, 100, 200, 150, 15);
    d.drawLine(101, 120, 199, 120, 8);
    d.floodFill(150, 140, 8, 15);
    EXPECT_EQ(d.pixel(150, 130), 8);
    EXPECT_EQ(d.pixel(150, 110), 0) << "the grey row passed the fill on";

    // the seed's own run always passes it on, even when it is of the fill colour
    display::Machine other;
    auto& o = other.display;
    o.setGraphicsMode();
    o.drawBox(100, 100, 200, 150, 15);
    o.drawLine(101, 120, 199, 120, 8);
    o.floodFill(150, 120, 8, 15);
    EXPECT_EQ(o.pixel(150, 110), 8);
    EXPECT_EQ(o.pixel(150, 140), 8);
}

TEST_F(Drawing, FloodFillJoinsRunsOnlyThroughFourNeighbours) {
    // two boxes touching only at a corner
    d.drawBox(100, 100, 110, 110, 15);
    d.drawBox(110, 110, 120, 120, 15);
    d.plot(110, 110, 0);  // open the shared corner pixel
    d.floodFill(105, 105, 8, 15);
    EXPECT_EQ(d.pixel(105, 105), 8);
    EXPECT_EQ(d.pixel(115, 115), 0);
}

TEST_F(Drawing, FloodFillOfTheWholeScreen) {
    d.floodFill(320, 175, 1, 15);
    EXPECT_EQ(count(1), 640 * 350);
}

TEST_F(Drawing, ExclusiveOrPutTwiceRestoresTheScreen) {
    d.fillBox(0, 0, 639, 349, 8);
    d.drawCircle(300, 100, 40, 14);
    d.fillBox(20, 20, 40, 30, 9);
    display::PixelBlock block(1204);
    d.captureBlock(10, 10, 41, 31, block);
    ASSERT_EQ(block.width(), 32);
    ASSERT_EQ(block.height(), 22);
    const auto before = d.framebuffer();
    d.putBlock(290, 90, block);
    EXPECT_NE(d.framebuffer(), before);
    EXPECT_EQ(d.pixel(300, 100), 9 ^ 8);
    d.putBlock(290, 90, block);
    EXPECT_EQ(d.framebuffer(), before);
}

TEST_F(Drawing, BlockStoreJustLargeEnough) {
    display::PixelBlock small(100);  // 4 + 4 planes x 2 bytes x 12 rows = 100
    d.captureBlock(0, 0, 15, 11, small);
    EXPECT_EQ(small.width(), 16);
    EXPECT_EQ(small.height(), 12);
}

TEST_F(Drawing, EverythingIsClippedAtEachEdge) {
    d.drawLine(-10, 5, 650, 5, 1);
    EXPECT_EQ(count(1), 640);
    d.drawLine(3, -20, 3, 400, 2);
    EXPECT_EQ(count(2), 350);
    EXPECT_EQ(count(1), 639);
    d.fillBox(630, 340, 700, 400, 4);
    EXPECT_EQ(count(4), 10 * 10);
    d.drawBox(-5, -5, 5, 5, 5);
    EXPECT_EQ(d.pixel(5, 0), 5);
    EXPECT_EQ(d.pixel(0, 5), 5);
    d.drawCircle(639, 349, 30, 6);
    d.drawCircle(0, 0, 30, 6);
    EXPECT_GT(count(6), 0);
    d.plot(-1, -1, 7);
    d.plot(640, 350, 7);
    EXPECT_EQ(count(7), 0);
}

TEST_F(Drawing, DrawingChargesTheClockByItsWork) {
    const auto t0 = machine.clock.nowNs();
    d.fillBox(0, 0, 9, 9, 1);
    const auto small = machine.clock.nowNs() - t0;
    const auto t1 = machine.clock.nowNs();
    d.fillBox(0, 0, 99, 99, 1);
    const auto large = machine.clock.nowNs() - t1;
    EXPECT_GT(small, 0);
    EXPECT_GT(large, small);
    EXPECT_EQ(large - small, display::kCosts.perPixel * (10000 - 100));
}

// Every drawing operation charges one call and each pixel it reads or
// writes, also when it returns without drawing anything.
TEST_F(Drawing, EachOperationChargesOneCallAndItsPixels) {
    display::PixelBlock block(100);  // 16 x 12 pixels
    d.captureBlock(0, 0, 15, 11, block);
    display::PixelBlock tooSmall(99);
    struct Case {
        std::string_view name;
        std::function<void()> draw;
        std::int64_t pixels;
    };
    std::vector<Case> cases = {
        {"line", [&] { d.drawLine(0, 0, 9, 0, 1); }, 10},
        {"box, its corners twice", [&] { d.drawBox(0, 0, 9, 9, 1); }, 40},
        {"filled box", [&] { d.fillBox(0, 0, 9, 9, 1); }, 100},
        {"circle of radius 0, its point eight times", [&] { d.drawCircle(100, 100, 0, 1); }, 8},
        {"flood fill off the screen", [&] { d.floodFill(-1, -1, 2); }, 0},
        {"flood fill from its border", [&] { d.floodFill(0, 0, 3, 1); }, 0},
        {"block capture", [&] { d.captureBlock(0, 0, 15, 11, block); }, 16 * 12},
        {"block put", [&] { d.putBlock(100, 100, block); }, 16 * 12},
    };
    // Against the rules only a release build gets as far as drawing.
    if constexpr (!display::kCheckArguments)
        cases.push_back({"block capture into too small a store", [&] { d.captureBlock(0, 0, 15, 11, tooSmall); }, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name));
        const auto before = machine.clock.nowNs();
        c.draw();
        EXPECT_EQ(machine.clock.nowNs() - before, display::kCosts.drawCall + display::kCosts.perPixel * c.pixels);
    }
}

}  // namespace

namespace {

// The window's products that land on a half in double: the exact product
// lies below or above it, and decides.
struct ProductCase {
    const char* what;
    double offset;
    double scale;
    int whole;
};

void PrintTo(const ProductCase& c, std::ostream* os) {
    *os << std::setprecision(17) << c.offset << " x " << c.scale << " is " << c.whole;
}

class WholeProduct : public ::testing::TestWithParam<ProductCase> {};

TEST_P(WholeProduct, RoundsTheExactProduct) {
    EXPECT_EQ(display::toWholeProduct(GetParam().offset, GetParam().scale), GetParam().whole);
}

INSTANTIATE_TEST_SUITE_P(Products, WholeProduct,
                         ::testing::Values(
                             // 175 * (639 / 350) is 319.4999…, though its double product is 319.5
                             ProductCase{"175_times_639_over_350", 175, 639.0 / 350.0, 319},
                             ProductCase{"minus175_times_639_over_350", -175, 639.0 / 350.0, -319},
                             // 100 * (349 / 200) is 174.5000…, though its double product is 174.5
                             ProductCase{"100_times_349_over_200", 100, 349.0 / 200.0, 175},
                             ProductCase{"minus100_times_349_over_200", -100, 349.0 / 200.0, -175},
                             // exact halves go to the even neighbour
                             ProductCase{"0_5_times_1", 0.5, 1, 0}, ProductCase{"1_5_times_1", 1.5, 1, 2},
                             ProductCase{"2_5_times_1", 2.5, 1, 2}, ProductCase{"minus2_5_times_1", -2.5, 1, -2},
                             ProductCase{"5_times_0_5", 5, 0.5, 2}, ProductCase{"7_times_0_5", 7, 0.5, 4},
                             // and the rest to the nearest
                             ProductCase{"2_4_times_1", 2.4, 1, 2}, ProductCase{"2_6_times_1", 2.6, 1, 3},
                             ProductCase{"0_times_639_over_350", 0, 639.0 / 350.0, 0}),
                         [](const auto& test) { return std::string(test.param.what); });

TEST(WholeProduct, TheProgramsHalvesAreHalvesInDouble) {
    // Without these the cases above would not tell an exact product from a rounded one.
    EXPECT_EQ(175 * (639.0 / 350.0), 319.5);
    EXPECT_EQ(100 * (349.0 / 200.0), 174.5);
}

}  // namespace

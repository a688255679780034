// The last picture: the frame as the triangle ABC and its perimeter.
#include <gtest/gtest.h>

#include "tests/scenes/scene_runs.h"

using display::ExitStatus;

namespace {

using namespace scene_tests;

constexpr int kBlack = 0, kBrown = 6, kWhite = 15;

TEST(Perimeter, TriangleLettersFormulaAndLabel) {
    const auto run = runToPicture(7);
    ASSERT_EQ(run.exitStatus, ExitStatus::keysRanOut);
    const auto& d = run.display();
    EXPECT_EQ(run.textAt(1, 5, 35), "Определение L (Периметра каркасика)");
    EXPECT_EQ(pixelsNotOf(d, 15, 18, 323, 18, kWhite), 0);
    EXPECT_EQ(d.pixel(324, 18), kBlack);
    EXPECT_EQ(run.textAt(10, 10, 1), "A");
    EXPECT_EQ(run.textAt(7, 40, 1), "B");
    EXPECT_EQ(run.textAt(18, 31, 1), "C");
    EXPECT_EQ(run.textAt(7, 50, 10), "L=AB+BC+AC");
    EXPECT_EQ(run.textAt(10, 40, 17), "<────────Каркасик");
    EXPECT_EQ(run.textAt(20, 10, 14), "Нажмите пробел");
    // The vertices and the middles of the sides (on the sides AB and CB the
    // middle falls between two pixels).
    for (const auto& [x, y] : {std::pair{83, 130}, {300, 100}, {235, 234}, {159, 182}})
        EXPECT_EQ(d.pixel(x, y), kBrown) << x << ", " << y;
    for (const auto& [x, y] : {std::pair{191, 115}, {267, 167}})
        EXPECT_TRUE(d.pixel(x, y) == kBrown || d.pixel(x + 1, y) == kBrown) << x << ", " << y;
    // Only the sides are brown: about as many pixels as their lengths.
    const int brown = pixelsOf(d, 0, 0, 639, 349, kBrown);
    EXPECT_GE(brown, (152 + 1) + (217 + 1) + (134 + 1) - 3);
    EXPECT_LE(brown, (152 + 1) + (217 + 1) + (134 + 1));
    // No stand, no ruler, no objects of the earlier scenes.
    for (const int c : {1, 7, 8, 9, 11}) EXPECT_EQ(pixelsOf(d, 0, 0, 639, 349, c), 0) << "colour " << c;
}

}  // namespace

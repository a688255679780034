// The stand, the bench and the ruler that open the stand scenes' screens.
#include <gtest/gtest.h>

#include "program/program.h"
#include "display/cp866.h"
#include "scenes/stand_backdrop.h"
#include "tests/scenes/scene_runs.h"
#include "tests/support/shared_run.h"

using display::ExitStatus;

namespace {

using namespace display::literals;
using namespace scene_tests;

constexpr int kWhite = 15, kDarkGrey = 8, kLightCyan = 11, kBlack = 0;

class StandOnPictureOne : public testing_support::SharedRun<StandOnPictureOne> {
public:
    static ScriptRun makeRun() { return runToPicture(1); }

protected:
    static const display::Display& screen() { return shared().display(); }
};

TEST_F(StandOnPictureOne, UnderlineAndBench) {
    EXPECT_EQ(shared().exitStatus, ExitStatus::keysRanOut);
    EXPECT_EQ(pixelsNotOf(screen(), 15, 18, 150, 18, kWhite), 0);
    EXPECT_EQ(screen().pixel(14, 18), kBlack);
    EXPECT_EQ(screen().pixel(151, 18), kBlack);
    EXPECT_EQ(pixelsNotOf(screen(), 1, 300, 600, 300, kWhite), 0);
    EXPECT_EQ(screen().pixel(601, 300), kBlack);
}

TEST_F(StandOnPictureOne, HatchingHas120StrokesAndOnlyTheFirstIsClipped) {
    // Each stroke ends 5 pixels left of its start on row 305; the first one
    // would end at x = -4, so row 305 holds the ends of the other 119.
    std::vector<int> ends;
    for (int x = 0; x < display::kScreenWidth; ++x)
        if (screen().pixel(x, 305) == kWhite) ends.push_back(x);
    ASSERT_EQ(ends.size(), 119u);
    EXPECT_EQ(ends.front(), 1);
    EXPECT_EQ(ends.back(), 591);
    for (std::size_t i = 1; i < ends.size(); ++i) EXPECT_EQ(ends[i] - ends[i - 1], 5);
    // What is left of the first stroke on the screen.
    EXPECT_EQ(screen().pixel(0, 301), kWhite);
    EXPECT_EQ(pixelsNotOf(screen(), 0, 302, 0, 305, kBlack), 0);
    // The last stroke starts at x 596 on the bench and lies wholly on the screen.
    EXPECT_EQ(screen().pixel(596, 300), kWhite);
    EXPECT_EQ(screen().pixel(591, 305), kWhite);
}

TEST_F(StandOnPictureOne, StandPieces) {
    EXPECT_EQ(pixelsNotOf(screen(), 200, 283, 550, 299, kDarkGrey), 0);  // foot
    EXPECT_EQ(pixelsNotOf(screen(), 490, 30, 503, 283, kDarkGrey), 0);   // rod
    EXPECT_EQ(pixelsNotOf(screen(), 281, 40, 489, 50, kDarkGrey), 0);    // arm, right of the ruler
    EXPECT_EQ(pixelsNotOf(screen(), 504, 40, 513, 50, kDarkGrey), 0);    // arm, right of the rod
    EXPECT_EQ(pixelsNotOf(screen(), 281, 51, 380, 59, kDarkGrey), 0);    // clamp, above the band
    EXPECT_EQ(screen().pixel(331, 60), kDarkGrey);
    EXPECT_EQ(screen().pixel(514, 45), kBlack);
    EXPECT_EQ(screen().pixel(381, 55), kBlack);
    EXPECT_EQ(screen().pixel(229, 45), kBlack);
    // Nothing of the ruler between the arm's top edge and the clamp's underside.
    EXPECT_EQ(pixelsNotOf(screen(), 250, 41, 280, 59, kDarkGrey), 0);
}

TEST_F(StandOnPictureOne, RulerPiecesAndTicks) {
    // The outlines, their edges at y 40 and 60 lying on the arm and the clamp.
    EXPECT_EQ(pixelsNotOf(screen(), 250, 30, 280, 30, kLightCyan), 0);
    EXPECT_EQ(pixelsNotOf(screen(), 250, 40, 280, 40, kLightCyan), 0);
    EXPECT_EQ(pixelsNotOf(screen(), 250, 60, 280, 60, kLightCyan), 0);
    EXPECT_EQ(pixelsNotOf(screen(), 250, 250, 280, 250, kLightCyan), 0);
    EXPECT_EQ(pixelsNotOf(screen(), 250, 60, 250, 250, kLightCyan), 0);
    EXPECT_EQ(pixelsNotOf(screen(), 280, 60, 280, 250, kLightCyan), 0);
    // Small ticks reach x 277, long ones x 270; x 272 is clear of the numbers.
    EXPECT_EQ(pixelsOf(screen(), 277, 31, 277, 39, kLightCyan), 3);     // 33, 36, 39
    EXPECT_EQ(pixelsOf(screen(), 277, 61, 277, 249, kLightCyan), 63);   // 63 .. 249
    EXPECT_EQ(pixelsOf(screen(), 276, 61, 276, 249, kLightCyan), 12);   // 75 .. 240, long
    EXPECT_EQ(pixelsOf(screen(), 272, 61, 272, 249, kLightCyan), 12);
    // The "10" cut the two left pixels of the tick at unit 10 (y 195).
    for (int y = 75; y <= 240; y += 15) EXPECT_EQ(screen().pixel(270, y), y == 195 ? 0 : kLightCyan) << y;
    EXPECT_EQ(screen().pixel(269, 75), kBlack);
    EXPECT_EQ(screen().pixel(277, 252), kBlack);
}

TEST_F(StandOnPictureOne, NumberFiveInItsCell) {
    const auto five = printedAlone(9, 33, "5"_cp, kLightCyan);
    EXPECT_TRUE(sameArea(screen(), 256, 112, five.display(), 256, 112, 8, 14));
    EXPECT_GT(pixelsOf(screen(), 256, 112, 263, 125, kLightCyan), 0);
}

TEST_F(StandOnPictureOne, NumberTenMovedToUnitTen) {
    // The glyphs captured from x 257..272, y 182..193 of the cells now stand
    // 4 pixels left and 7 down, at x 253..268, y 189..200.
    const auto ten = printedAlone(14, 33, "10"_cp, kLightCyan);
    EXPECT_TRUE(sameArea(screen(), 253, 189, ten.display(), 257, 182, 16, 12));
    EXPECT_GT(pixelsOf(screen(), 253, 189, 268, 200, kLightCyan), 0);
    // The rest of the two cells (x 256..271, y 182..195) is black, including
    // the end of the long tick at unit 10 that the text cut.
    EXPECT_EQ(pixelsNotOf(screen(), 256, 182, 271, 188, kBlack), 0);
    EXPECT_EQ(pixelsNotOf(screen(), 269, 189, 271, 195, kBlack), 0);
    EXPECT_EQ(screen().pixel(272, 195), kLightCyan);
}

TEST(DrawRuler, TakesItsColourFromRulerColourAndLeavesWhiteOnBlack) {
    display::Machine machine;
    context::Program program(machine);
    auto& d = program.display();
    d.setGraphicsMode();
    d.setColors(14, 0);
    program.state.scenes.rulerColour = 4.5f;  // halves go to the even number
    scenes::drawRuler(program);
    EXPECT_EQ(pixelsNotOf(d, 250, 60, 280, 60, 4), 0);
    EXPECT_EQ(d.pixel(270, 75), 4);
    EXPECT_GT(pixelsOf(d, 256, 112, 263, 125, 4), 0);   // the 5
    EXPECT_GT(pixelsOf(d, 253, 189, 268, 200, 4), 0);   // the 10
    EXPECT_EQ(pixelsOf(d, 0, 0, 639, 349, 11), 0);
    EXPECT_EQ(d.foreground(), kWhite);
    EXPECT_EQ(d.background(), kBlack);
}

}  // namespace

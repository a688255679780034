// The scene of the band stretched by a weight: its two screens and the descent.
#include <gtest/gtest.h>

#include "display/cp866.h"
#include "tests/scenes/scene_runs.h"
#include "tests/support/shared_run.h"

namespace {

using namespace display::literals;
using namespace scene_tests;

constexpr int kBlack = 0, kBrown = 6, kLightBlue = 9, kWhite = 15;

TEST(DeltaXPrimeApparatus, BandLoopAndLabels) {
    const auto run = runToPicture(1);
    const auto& d = run.display();
    EXPECT_EQ(run.textAt(1, 5, 15), "Определение ⌂X'");
    EXPECT_EQ(pixelsNotOf(d, 330, 61, 330, 169, kBrown), 0);
    // The loop, radius 2 squeezed to 1 row up and down.
    EXPECT_EQ(d.pixel(328, 170), kBrown);
    EXPECT_EQ(d.pixel(332, 170), kBrown);
    EXPECT_EQ(d.pixel(330, 171), kBrown);
    EXPECT_EQ(d.pixel(330, 172), kBlack);
    EXPECT_EQ(run.textAt(10, 15, 16), "Линейка────────>");
    EXPECT_EQ(run.textAt(8, 43, 15), "<───────Pезинка");
    EXPECT_EQ(run.textAt(19, 47, 14), "Штатив───────>");
    EXPECT_EQ(run.textAt(20, 10, 14), "Нажмите пробел");
    // The arrow tips stop short of the ruler and the band.
    EXPECT_EQ(d.pixel(248, 133), kBlack);
    EXPECT_EQ(d.pixel(331, 105), kBlack);
}

TEST(DeltaXPrimeExplanation, NothingMovesBeforeTheSecondSpace) {
    const auto run = runToPicture(2);
    const auto& d = run.display();
    EXPECT_EQ(run.textAt(6, 1, 19), "Для определения ⌂X'");
    EXPECT_EQ(run.textAt(7, 1, 19), "подвесим грyз изве-");
    EXPECT_EQ(run.textAt(8, 1, 19), "стной массы и засе-");
    EXPECT_EQ(run.textAt(9, 1, 7), "чем ⌂X'");
    EXPECT_EQ(run.textAt(11, 1, 14), "Нажмите пробел");
    // A fresh screen: the labels of picture 1 are gone, no weight yet.
    EXPECT_EQ(run.textAt(10, 15, 16), std::string(16, ' '));
    EXPECT_EQ(run.textAt(20, 10, 14), std::string(14, ' '));
    EXPECT_EQ(pixelsOf(d, 0, 0, 639, 349, kLightBlue), 0);
    EXPECT_EQ(pixelsNotOf(d, 330, 61, 330, 169, kBrown), 0);
}

class AfterTheDescent : public testing_support::SharedRun<AfterTheDescent> {
public:
    static ScriptRun makeRun() { return runToPicture(3); }

protected:
    static const display::Display& screen() { return shared().display(); }
};

TEST_F(AfterTheDescent, BandHookAndWeightWhereTheLastStepLeftThem) {
    const auto& d = screen();
    // The band from the clamp down to y 228; the marker's upper extension
    // line crosses it at y 169.
    for (int y = 61; y <= 228; ++y) EXPECT_EQ(d.pixel(330, y), y == 169 ? kWhite : kBrown) << y;
    // Every hook but the last is cut back to the band's pixel.
    EXPECT_EQ(pixelsOf(d, 320, 172, 340, 228, kBrown), 228 - 172 + 1);
    EXPECT_EQ(pixelsNotOf(d, 328, 229, 332, 229, kBrown), 0);
    EXPECT_EQ(d.pixel(327, 229), kBlack);
    EXPECT_EQ(d.pixel(333, 229), kBlack);
    EXPECT_EQ(pixelsNotOf(d, 320, 230, 340, 230, kBlack), 0);
    // The weight, 20 rows high; its top row lies under the lower extension line.
    EXPECT_EQ(pixelsNotOf(d, 320, 231, 340, 231, kWhite), 0);
    EXPECT_EQ(pixelsNotOf(d, 320, 232, 340, 250, kLightBlue), 0);
    EXPECT_EQ(pixelsOf(d, 0, 0, 639, 349, kLightBlue), 21 * 19);
    EXPECT_EQ(d.pixel(330, 251), kBlack);
    // The loop at (330, 170) is wiped out.
    EXPECT_EQ(pixelsNotOf(d, 328, 170, 329, 172, kBlack), 0);
    EXPECT_EQ(pixelsNotOf(d, 331, 170, 332, 172, kBlack), 0);
}

TEST_F(AfterTheDescent, MarkerLinesAndLabelCuttingTheShaft) {
    const auto& d = screen();
    // Extension lines at the weight's final top edge and above its first one.
    EXPECT_EQ(pixelsNotOf(d, 290, 231, 400, 231, kWhite), 0);
    EXPECT_EQ(pixelsNotOf(d, 290, 169, 329, 169, kWhite), 0);
    EXPECT_EQ(pixelsNotOf(d, 331, 169, 400, 169, kWhite), 0);
    // The shaft shows above and below the label, and nowhere else.
    EXPECT_EQ(pixelsNotOf(d, 395, 174, 395, 195, kWhite), 0);
    EXPECT_EQ(pixelsNotOf(d, 395, 210, 395, 227, kWhite), 0);
    EXPECT_EQ(pixelsNotOf(d, 395, 170, 395, 173, kBlack), 0);
    EXPECT_EQ(pixelsNotOf(d, 395, 228, 395, 230, kBlack), 0);
    // Arrowheads spread 5 pixels each side over 6 rows.
    EXPECT_EQ(d.pixel(390, 221), kWhite);
    EXPECT_EQ(d.pixel(400, 221), kWhite);
    EXPECT_EQ(d.pixel(390, 180), kWhite);
    EXPECT_EQ(d.pixel(400, 180), kWhite);
    // The label's cells hold nothing but its glyphs.
    const auto label = printedAlone(15, 49, "⌂X'"_cp, kWhite);
    EXPECT_TRUE(sameArea(d, 384, 196, label.display(), 384, 196, 24, 14));
    EXPECT_EQ(shared().textAt(15, 49, 3), "⌂X'");
}

TEST_F(AfterTheDescent, TextsStayInPlace) {
    EXPECT_EQ(shared().textAt(6, 1, 19), "Для определения ⌂X'");
    EXPECT_EQ(shared().textAt(9, 1, 7), "чем ⌂X'");
    EXPECT_EQ(shared().textAt(11, 1, 22), "Pезинка растягивается ");
    EXPECT_EQ(shared().textAt(20, 4, 14), "Нажмите пробел");
}

}  // namespace

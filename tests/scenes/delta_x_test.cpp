// The scene of the frame pulled off the water: its two screens, the pull and
// the tear-off.
#include <gtest/gtest.h>

#include "display/cp866.h"
#include "tests/scenes/scene_runs.h"
#include "tests/support/shared_run.h"

namespace {

using namespace display::literals;
using namespace scene_tests;

constexpr int kBlack = 0, kBlue = 1, kBrown = 6, kLightGrey = 7, kWhite = 15;

// The objects both screens of the scene show before the pull.
void expectApparatusBeforeThePull(const display::Display& d) {
    EXPECT_EQ(pixelsNotOf(d, 360, 121, 360, 199, kBrown), 0);  // band
    EXPECT_EQ(d.pixel(358, 120), kBrown);                       // its loops
    EXPECT_EQ(d.pixel(362, 200), kBrown);
    EXPECT_EQ(pixelsNotOf(d, 360, 40, 360, 120, kWhite), 0);    // thread, over the arm and clamp
    EXPECT_EQ(pixelsNotOf(d, 360, 0, 360, 39, kBlack), 0);
    // The vessel is open: walls and bottom, no top side.
    EXPECT_EQ(pixelsNotOf(d, 300, 251, 300, 283, kWhite), 0);
    EXPECT_EQ(pixelsNotOf(d, 420, 251, 420, 283, kWhite), 0);
    EXPECT_EQ(pixelsNotOf(d, 300, 283, 420, 283, kWhite), 0);
    EXPECT_EQ(pixelsNotOf(d, 300, 250, 420, 250, kBlack), 3);  // only the three wires cross it
    EXPECT_EQ(pixelsNotOf(d, 300, 250, 319, 250, kBlack), 0);
    EXPECT_EQ(pixelsNotOf(d, 401, 250, 420, 250, kBlack), 0);
    EXPECT_EQ(pixelsNotOf(d, 301, 262, 419, 282, kBlue), 0);  // water under the bar
    // The bar, two rows above the water and two in it.
    EXPECT_EQ(pixelsNotOf(d, 320, 259, 400, 261, kLightGrey), 0);
    EXPECT_EQ(pixelsNotOf(d, 320, 258, 400, 258, kLightGrey), 3);  // the wires' ends
    EXPECT_EQ(pixelsNotOf(d, 301, 260, 319, 261, kBlue), 0);
    EXPECT_EQ(pixelsNotOf(d, 360, 201, 360, 217, kWhite), 0);  // hanger
    EXPECT_EQ(d.pixel(320, 258), kWhite);                       // wire ends, on the bar
    EXPECT_EQ(d.pixel(400, 258), kWhite);
    EXPECT_EQ(d.pixel(361, 258), kWhite);
}

TEST(DeltaXApparatus, ObjectsLabelsAndTheEarlyPrompt) {
    const auto run = runToPicture(4);
    expectApparatusBeforeThePull(run.display());
    EXPECT_EQ(run.textAt(1, 5, 14), "Определение ⌂X");
    EXPECT_EQ(run.textAt(10, 13, 18), "Линейка──────────>");
    EXPECT_EQ(run.textAt(11, 47, 14), "<──────Pезинка");
    EXPECT_EQ(run.textAt(8, 47, 13), "<───────Нитка");
    EXPECT_EQ(run.textAt(19, 13, 24), "Eмкость с водой────────>");
    EXPECT_EQ(run.textAt(20, 13, 10), "и каркасик");
    EXPECT_EQ(run.textAt(23, 33, 14), "Нажмите пробел");
    // Nothing of the first scene is left.
    EXPECT_EQ(pixelsOf(run.display(), 0, 0, 639, 349, 9), 0);
}

TEST(DeltaXExplanation, ElevenLinesAndThePrompt) {
    const auto run = runToPicture(5);
    expectApparatusBeforeThePull(run.display());
    const char* lines[] = {"Для определения ⌂X",   "необxодимо опyстить", "проволочный каркасик",
                           "в емкость с водой",    "и засечь начальное",  "положение верxнего",
                           "yзелка резинки.Далее", "пyтем перемещения",   "нитки вверx растя-",
                           "гиваем резинкy и",     "засекаем ⌂X"};
    for (int i = 0; i < 11; ++i) {
        const std::string line = lines[i];
        const int length = static_cast<int>(display::utf8ToCp866(line)->size());
        EXPECT_EQ(run.textAt(5 + i, 1, length + 1), line + " ") << "row " << 5 + i;
    }
    EXPECT_EQ(run.textAt(17, 1, 14), "Нажмите пробел");
    EXPECT_EQ(run.textAt(19, 13, 10), std::string(10, ' '));  // the labels are not drawn here
}

class AfterTheTearOff : public testing_support::SharedRun<AfterTheTearOff> {
public:
    static ScriptRun makeRun() { return runToPicture(6); }

protected:
    static const display::Display& screen() { return shared().display(); }
};

TEST_F(AfterTheTearOff, StatusLineReplacesThePrompt) {
    EXPECT_EQ(shared().textAt(17, 1, 16), "Tянем ниткy     ");
    EXPECT_EQ(shared().textAt(20, 10, 14), "Нажмите пробел");
}

TEST_F(AfterTheTearOff, ThreadRoseToTheTopAndTheLoopRestsAt69) {
    const auto& d = screen();
    // 40 of the 51 thread points are on the screen, y 39 up to 0.
    EXPECT_EQ(pixelsNotOf(d, 360, 0, 360, 39, kWhite), 0);
    // The band grew upward behind the loop; the loop rests at y 69, above the
    // marker's upper extension line (y 70).
    EXPECT_EQ(pixelsNotOf(d, 360, 73, 360, 119, kBrown), 0);
    EXPECT_EQ(d.pixel(358, 69), kBrown);
    EXPECT_EQ(d.pixel(362, 69), kBrown);
    EXPECT_EQ(d.pixel(360, 68), kBrown);
    // The flashes of the loop left nothing beside the band.
    EXPECT_EQ(pixelsNotOf(d, 356, 71, 359, 119, kBlack), 0);
    EXPECT_EQ(pixelsNotOf(d, 361, 71, 364, 119, kBlack), 0);
}

TEST_F(AfterTheTearOff, FrameJumpedFiftyPixelsAndTheWaterIsWhole) {
    const auto& d = screen();
    EXPECT_EQ(pixelsNotOf(d, 301, 260, 419, 282, kBlue), 0);
    EXPECT_EQ(pixelsNotOf(d, 301, 250, 419, 259, kBlack), 0);
    // Nothing left of the old hanger, ring, wires and lower loop.
    EXPECT_EQ(pixelsNotOf(d, 290, 212, 430, 249, kBlack), 0);
    EXPECT_EQ(pixelsNotOf(d, 356, 199, 359, 207, kBlack), 0);
    EXPECT_EQ(pixelsNotOf(d, 362, 199, 364, 207, kBlack), 0);
    // The frame 50 pixels higher: bar y 208..211, hanger and ring at y 150..170.
    EXPECT_EQ(pixelsNotOf(d, 320, 209, 400, 211, kLightGrey), 0);
    EXPECT_EQ(pixelsNotOf(d, 320, 208, 400, 208, kLightGrey), 3);  // the wires' ends
    EXPECT_EQ(pixelsOf(d, 0, 0, 639, 349, kLightGrey), 81 * 4 - 3);  // no other bar anywhere
    EXPECT_EQ(pixelsNotOf(d, 360, 152, 360, 168, kWhite), 0);
    EXPECT_EQ(d.pixel(358, 170), kWhite);
    EXPECT_EQ(d.pixel(362, 170), kWhite);
    EXPECT_EQ(d.pixel(358, 150), kBrown);  // the band's new lower loop
    EXPECT_EQ(d.pixel(362, 150), kBrown);
    EXPECT_EQ(d.pixel(320, 208), kWhite);  // wire ends, on the bar
    EXPECT_EQ(d.pixel(400, 208), kWhite);
    // The band below the new loop is not erased; the middle wire runs over
    // its upper part.
    EXPECT_EQ(pixelsNotOf(d, 360, 192, 360, 198, kBrown), 0);
}

TEST_F(AfterTheTearOff, MarkerLinesAndLabelCuttingTheShaft) {
    const auto& d = screen();
    EXPECT_EQ(pixelsNotOf(d, 285, 70, 400, 70, kWhite), 0);
    EXPECT_EQ(pixelsNotOf(d, 285, 120, 400, 120, kWhite), 0);
    EXPECT_EQ(pixelsNotOf(d, 395, 75, 395, 83, kWhite), 0);
    EXPECT_EQ(pixelsNotOf(d, 395, 98, 395, 115, kWhite), 0);
    EXPECT_EQ(pixelsNotOf(d, 395, 71, 395, 74, kBlack), 0);
    EXPECT_EQ(pixelsNotOf(d, 395, 116, 395, 119, kBlack), 0);
    for (const int x : {392, 398}) {
        EXPECT_EQ(d.pixel(x, 78), kWhite);
        EXPECT_EQ(d.pixel(x, 112), kWhite);
    }
    const auto label = printedAlone(7, 50, "⌂X"_cp, kWhite);
    EXPECT_TRUE(sameArea(d, 392, 84, label.display(), 392, 84, 16, 14));
}

}  // namespace

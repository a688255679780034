// The scene of the frame pulled off the water: its two screens, the pull and
// the tear-off.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "display/cp866.h"
#include "tests/scenes/scene_runs.h"
#include "tests/support/shared_run.h"

namespace {

using namespace display::literals;
using namespace scene_tests;

constexpr int kBlack = 0, kBlue = 1, kBrown = 6, kLightGrey = 7, kDarkGrey = 8, kWhite = 15;

// ---- the objects, found on the screen by their colours ----------------------

// The smallest rectangle holding every pixel of colour `c`; right < left
// when there is none.
struct Extent {
    int left = display::kScreenWidth, top = display::kScreenHeight, right = -1, bottom = -1;
};

Extent extentOf(const display::Display& d, int c) {
    Extent e;
    for (int y = 0; y < display::kScreenHeight; ++y)
        for (int x = 0; x < display::kScreenWidth; ++x)
            if (d.pixel(x, y) == c)
                e = {std::min(e.left, x), std::min(e.top, y), std::max(e.right, x), std::max(e.bottom, y)};
    return e;
}

// The column with the most of colour `c`, and its longest run.
struct ColumnRun {
    int x = -1, top = 0, bottom = -1;
};

ColumnRun longestRun(const display::Display& d, int c) {
    ColumnRun best;
    for (int x = 0; x < display::kScreenWidth; ++x)
        for (int y = 0; y < display::kScreenHeight; ++y) {
            if (d.pixel(x, y) != c) continue;
            int end = y;
            while (end + 1 < display::kScreenHeight && d.pixel(x, end + 1) == c) ++end;
            if (end - y > best.bottom - best.top) best = {x, y, end};
            y = end;
        }
    return best;
}

// The band is the longest brown run; a loop ends it at each end.
ColumnRun bandOf(const display::Display& d) { return longestRun(d, kBrown); }

// The thread runs on from the band's upper loop straight up to the top edge
// of the stand's arm, and nothing is above it there.
void expectThreadFromTheArmToTheBand(const display::Display& d, const ColumnRun& band) {
    int armTop = -1;  // the arm's top row beside the thread
    for (int y = 0; y < display::kScreenHeight && armTop < 0; ++y)
        if (d.pixel(band.x + 5, y) == kDarkGrey) armTop = y;
    ASSERT_GE(armTop, 0);
    EXPECT_EQ(pixelsNotOf(d, band.x, armTop, band.x, band.top - 1, kWhite), 0) << "thread";
    EXPECT_EQ(pixelsNotOf(d, band.x, 0, band.x, armTop - 1, kBlack), 0) << "above the arm";
}

// The water is the blue; the vessel's walls and bottom stand round it, open
// at the top.
struct Vessel {
    Extent water;
    int top = -1;  // the walls' top row
};

Vessel vesselOf(const display::Display& d) {
    Vessel v{extentOf(d, kBlue)};
    for (int y = v.water.top; y >= 0 && d.pixel(v.water.left - 1, y) == kWhite; --y) v.top = y;
    return v;
}

void expectOpenVessel(const display::Display& d, const Vessel& v, int wiresCrossing) {
    const int left = v.water.left - 1, right = v.water.right + 1, bottom = v.water.bottom + 1;
    ASSERT_GE(v.top, 0);
    EXPECT_LT(v.top, v.water.top) << "the walls rise above the water";
    EXPECT_EQ(pixelsNotOf(d, left, v.top, left, bottom, kWhite), 0);
    EXPECT_EQ(pixelsNotOf(d, right, v.top, right, bottom, kWhite), 0);
    EXPECT_EQ(pixelsNotOf(d, left, bottom, right, bottom, kWhite), 0);
    EXPECT_EQ(pixelsNotOf(d, left, v.top - 1, right, v.top - 1, kBlack), wiresCrossing) << "the vessel is open";
}

// The frame: the bar (light grey) on three wires from a ring, on a hanger
// from the band's lower loop.
void expectFrameHangingFromTheBand(const display::Display& d, const ColumnRun& band) {
    const Extent bar = extentOf(d, kLightGrey);
    ASSERT_GE(bar.right, bar.left);
    EXPECT_EQ(d.pixel(band.x, band.bottom + 1), kWhite) << "the hanger starts at the lower loop";
    // The wires end on the bar's top row at its ends and its middle.
    for (const int x : {bar.left, (bar.left + bar.right) / 2 + 1, bar.right})
        EXPECT_EQ(d.pixel(x, bar.top), kWhite) << x;
    EXPECT_EQ(pixelsNotOf(d, bar.left, bar.top, bar.right, bar.top, kLightGrey), 3) << "three wires end on the bar";
    EXPECT_EQ(pixelsNotOf(d, bar.left, bar.top + 1, bar.right, bar.bottom, kLightGrey), 0);
    // Just above the bar the three wires run apart.
    for (int y = bar.top - 10; y < bar.top; ++y)
        EXPECT_GE(pixelsOf(d, bar.left, y, bar.right, y, kWhite), 3) << "row " << y;
}

// Before the pull the frame lies on the water: its bar half above the
// surface, half in it, and the water everywhere else below the surface.
void expectApparatusBeforeThePull(const display::Display& d) {
    const ColumnRun band = bandOf(d);
    ASSERT_GT(band.bottom - band.top, 50);
    expectThreadFromTheArmToTheBand(d, band);
    const Vessel vessel = vesselOf(d);
    expectOpenVessel(d, vessel, 3);
    const Extent bar = extentOf(d, kLightGrey);
    const int surface = vessel.water.top;
    EXPECT_EQ(surface - bar.top, bar.bottom + 1 - surface) << "as much of the bar above the water as in it";
    EXPECT_GT(bar.bottom, surface);
    EXPECT_EQ(pixelsNotOf(d, vessel.water.left, surface, vessel.water.right, vessel.water.bottom, kBlue),
              (bar.right - bar.left + 1) * (bar.bottom - surface + 1))
        << "water all round the bar";
    EXPECT_EQ(pixelsNotOf(d, vessel.water.left, bar.bottom + 1, vessel.water.right, vessel.water.bottom, kBlue), 0);
    expectFrameHangingFromTheBand(d, band);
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
    const char* lines[] = {"Для определения ⌂X", "необxодимо опyстить", "проволочный каркасик", "в емкость с водой",
                           "и засечь начальное", "положение верxнего",  "yзелка резинки.Далее", "пyтем перемещения",
                           "нитки вверx растя-", "гиваем резинкy и",    "засекаем ⌂X"};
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

// The top of the band after the pull: the first row of the thread's column
// that is not thread.
int loopTopAfterThePull(const display::Display& d, int x) {
    int y = 0;
    while (y < display::kScreenHeight && d.pixel(x, y) == kWhite) ++y;
    return y;
}

// The thread's end went up past the top of the screen; the band stretched
// behind the upper loop, which rests higher, the flashes leaving nothing
// beside the band.
TEST_F(AfterTheTearOff, TheThreadRoseAndTheBandStretched) {
    const auto& d = screen();
    const auto before = runToPicture(5);
    const ColumnRun was = bandOf(before.display());
    const int loopTop = loopTopAfterThePull(d, was.x);
    EXPECT_GT(loopTop, 0) << "the thread reaches the screen's top";
    EXPECT_EQ(d.pixel(was.x, loopTop), kBrown) << "the loop ends the thread";
    EXPECT_LT(loopTop, was.top - 40) << "the band's top rose";
    EXPECT_EQ(pixelsNotOf(d, was.x, loopTop + 5, was.x, was.top - 2, kBrown), 0) << "the band, stretched";
    EXPECT_EQ(pixelsNotOf(d, was.x - 4, loopTop + 4, was.x - 1, was.top - 2, kBlack), 0);
    EXPECT_EQ(pixelsNotOf(d, was.x + 1, loopTop + 4, was.x + 4, was.top - 2, kBlack), 0);
}

// Torn off the water, the frame hangs above it from the band, whole and
// alone; the water is whole again.
TEST_F(AfterTheTearOff, TheFrameHangsAboveTheWholeWater) {
    const auto& d = screen();
    const Vessel vessel = vesselOf(d);
    expectOpenVessel(d, vessel, 0);
    EXPECT_EQ(pixelsNotOf(d, vessel.water.left, vessel.water.top, vessel.water.right, vessel.water.bottom, kBlue), 0);
    EXPECT_EQ(pixelsNotOf(d, vessel.water.left, vessel.top, vessel.water.right, vessel.water.top - 1, kBlack), 0)
        << "nothing left in the vessel above the water";
    const auto before = runToPicture(5);
    EXPECT_EQ(vessel.water.top, vesselOf(before.display()).water.top) << "the same water level";
    const Extent bar = extentOf(d, kLightGrey);
    ASSERT_GE(bar.right, bar.left);
    EXPECT_LT(bar.bottom, vessel.top) << "the bar is out of the vessel";
    EXPECT_EQ(pixelsOf(d, 0, 0, display::kScreenWidth - 1, display::kScreenHeight - 1, kLightGrey),
              (bar.right - bar.left + 1) * (bar.bottom - bar.top + 1) - 3)
        << "one bar, under its three wires";
    // The band's lower loop went up with the frame: the lower part of the
    // band stays where it was, the hanger hangs from the new loop.
    const Extent oldBar = extentOf(before.display(), kLightGrey);
    const int jump = oldBar.top - bar.top;
    EXPECT_GT(jump, 0);
    EXPECT_EQ(bar.bottom - bar.top, oldBar.bottom - oldBar.top);
    const ColumnRun was = bandOf(before.display());
    const int newLoop = was.bottom + 1 - jump;
    EXPECT_EQ(d.pixel(was.x - 2, newLoop), kBrown) << "the new lower loop";
    EXPECT_EQ(d.pixel(was.x + 2, newLoop), kBrown);
    expectFrameHangingFromTheBand(d, ColumnRun{was.x, 0, newLoop + 1});
}

// The rows above the vessel where a long white line runs up to the band:
// the marker's extension lines.
std::vector<int> extensionLines(const display::Display& d, int bandX, int below) {
    std::vector<int> rows;
    for (int y = 0; y < below; ++y)
        if (pixelsNotOf(d, bandX - 60, y, bandX - 1, y, kWhite) == 0) rows.push_back(y);
    return rows;
}

// ΔX marked: an extension line at the loop's first place and one at its
// place at rest, a shaft with an arrowhead at each end between them, and the
// label in the shaft's gap.
TEST_F(AfterTheTearOff, TheMarkerSpansTheLoopsRise) {
    const auto& d = screen();
    const auto before = runToPicture(5);
    const ColumnRun was = bandOf(before.display());
    const auto lines = extensionLines(d, was.x, vesselOf(d).top);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], was.top - 1) << "the lower line through the loop's first place";
    EXPECT_NEAR(lines[0], loopTopAfterThePull(d, was.x) + 1, 1) << "the upper line through the loop at rest";
    int shaft = -1;
    for (int x = 0; x < display::kScreenWidth; ++x)
        if (x != was.x && d.pixel(x, lines[0] + 5) == kWhite && d.pixel(x, lines[1] - 5) == kWhite) shaft = x;
    ASSERT_GE(shaft, 0);
    for (const int side : {-3, 3}) {
        EXPECT_EQ(d.pixel(shaft + side, lines[0] + 8), kWhite) << "the upper arrowhead";
        EXPECT_EQ(d.pixel(shaft + side, lines[1] - 8), kWhite) << "the lower arrowhead";
    }
    EXPECT_EQ(pixelsNotOf(d, shaft, lines[0] + 1, shaft, lines[0] + 4, kBlack), 0)
        << "the shaft stops short of the line";
    EXPECT_EQ(pixelsNotOf(d, shaft, lines[1] - 4, shaft, lines[1] - 1, kBlack), 0);
    // The label's cells (row 7, column 50) lie across the shaft between the lines.
    const auto label = printedAlone(7, 50, "⌂X"_cp, kWhite);
    EXPECT_TRUE(sameArea(d, 392, 84, label.display(), 392, 84, 16, 14));
    EXPECT_TRUE(shaft >= 392 && shaft < 392 + 16 && lines[0] < 84 && 84 + 14 <= lines[1]);
    EXPECT_EQ(d.pixel(shaft, 84 - 1), kWhite) << "the shaft runs up to the label";
    EXPECT_EQ(d.pixel(shaft, 84 + 14), kWhite) << "and on below it";
}

}  // namespace

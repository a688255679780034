// The scene of the band stretched by a weight: its two screens and the descent.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "display/cp866.h"
#include "tests/scenes/scene_runs.h"
#include "tests/support/shared_run.h"

namespace {

using namespace display::literals;
using namespace scene_tests;

constexpr int kBlack = 0, kBrown = 6, kDarkGrey = 8, kLightBlue = 9, kWhite = 15;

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

// ---- the band, the hook and the weight, found on the screen ----------------

// The column with the most brown: the band's.
int bandColumn(const display::Display& d) {
    int best = -1, most = -1;
    for (int x = 0; x < display::kScreenWidth; ++x)
        if (const int n = pixelsOf(d, x, 0, x, display::kScreenHeight - 1, kBrown); n > most) best = x, most = n;
    return best;
}

// The lowest brown row of the band's column: its end.
int bandEnd(const display::Display& d, int x) {
    for (int y = display::kScreenHeight - 1; y >= 0; --y)
        if (d.pixel(x, y) == kBrown) return y;
    return -1;
}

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

// The rows above `below` where a long white line runs up to the band from
// the left.
std::vector<int> extensionLines(const display::Display& d, int bandX, int below) {
    std::vector<int> rows;
    for (int y = 0; y < below; ++y)
        if (pixelsNotOf(d, bandX - 30, y, bandX - 1, y, kWhite) == 0) rows.push_back(y);
    return rows;
}

// The band runs unbroken from the clamp to its hook, a short brown bar right
// under it; the weight hangs from the hook, its white top edge one row
// below, the band over its middle; one weight, and only the last hook.
TEST_F(AfterTheDescent, TheWeightHangsFromTheHookAtTheBandsEnd) {
    const auto& d = screen();
    const int x = bandColumn(d);
    const int hook = bandEnd(d, x);
    const auto before = runToPicture(2);
    ASSERT_EQ(bandColumn(before.display()), x);
    const int oldEnd = bandEnd(before.display(), x);
    EXPECT_GT(hook, oldEnd + 40) << "the band stretched";
    int top = hook;  // the band's top: up to the clamp's grey
    while (top > 0 && d.pixel(x, top - 1) != kDarkGrey) --top;
    const auto lines = extensionLines(d, x, hook);
    for (int y = top; y <= hook; ++y)
        if (std::find(lines.begin(), lines.end(), y) == lines.end()) {
            EXPECT_EQ(d.pixel(x, y), kBrown) << "band at row " << y;
        }
    EXPECT_EQ(pixelsNotOf(d, x - 2, hook, x + 2, hook, kBrown), 0) << "the hook";
    EXPECT_EQ(d.pixel(x - 3, hook), kBlack);
    EXPECT_EQ(d.pixel(x + 3, hook), kBlack);
    // Above the hook, down from the old loop, the band alone: every hook of
    // the way down cut back, the old loop gone.
    const auto crossing = std::count_if(lines.begin(), lines.end(), [&](int y) { return y >= oldEnd - 2; });
    EXPECT_EQ(pixelsOf(d, x - 10, oldEnd - 2, x + 10, hook - 1, kBrown), hook - 1 - (oldEnd - 2) + 1 - crossing);
    const Extent weight = extentOf(d, kLightBlue);
    ASSERT_GE(weight.right, weight.left);
    EXPECT_EQ(pixelsOf(d, 0, 0, display::kScreenWidth - 1, display::kScreenHeight - 1, kLightBlue),
              (weight.right - weight.left + 1) * (weight.bottom - weight.top + 1))
        << "one weight and no trace of its way down";
    EXPECT_EQ(pixelsNotOf(d, weight.left, weight.top - 1, weight.right, weight.top - 1, kWhite), 0) << "its top edge";
    EXPECT_EQ(weight.top - 1, hook + 2) << "the weight's edge right under the hook";
    EXPECT_EQ(pixelsNotOf(d, weight.left, hook + 1, weight.right, hook + 1, kBlack), 0);
    EXPECT_EQ(x, (weight.left + weight.right) / 2) << "the band over the weight's middle";
    EXPECT_EQ(pixelsNotOf(d, weight.left, weight.bottom + 1, weight.right, weight.bottom + 1, kBlack), 0);
}

// ΔX' marked: an extension line on the weight's top edge and one above the
// band's first end, a shaft with an arrowhead at each end between them, and
// the label in the shaft's gap.
TEST_F(AfterTheDescent, TheMarkerSpansTheStretch) {
    const auto& d = screen();
    const int x = bandColumn(d);
    const auto before = runToPicture(2);
    const int oldEnd = bandEnd(before.display(), x);
    const Extent weight = extentOf(d, kLightBlue);
    const auto lines = extensionLines(d, x, weight.bottom);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], weight.top - 1) << "the lower line on the weight's top edge";
    EXPECT_NEAR(lines[0], oldEnd - 2, 1) << "the upper line just above the band's first end";
    int shaft = -1;
    for (int sx = x + 1; sx < display::kScreenWidth; ++sx)
        if (d.pixel(sx, lines[0] + 6) == kWhite && d.pixel(sx, lines[1] - 6) == kWhite) shaft = sx;
    ASSERT_GE(shaft, 0);
    for (const int side : {-5, 5}) {
        EXPECT_EQ(d.pixel(shaft + side, lines[0] + 11), kWhite) << "the upper arrowhead";
        EXPECT_EQ(d.pixel(shaft + side, lines[1] - 10), kWhite) << "the lower arrowhead";
    }
    EXPECT_EQ(pixelsNotOf(d, shaft, lines[0] + 1, shaft, lines[0] + 4, kBlack), 0)
        << "the shaft stops short of the line";
    EXPECT_EQ(pixelsNotOf(d, shaft, lines[1] - 3, shaft, lines[1] - 1, kBlack), 0);
    // The label's cells (row 15, column 49) lie across the shaft between the
    // lines, the shaft running on above and below them.
    const auto label = printedAlone(15, 49, "⌂X'"_cp, kWhite);
    EXPECT_TRUE(sameArea(d, 384, 196, label.display(), 384, 196, 24, 14));
    EXPECT_EQ(shared().textAt(15, 49, 3), "⌂X'");
    EXPECT_TRUE(shaft >= 384 && shaft < 384 + 24 && lines[0] < 196 && 196 + 14 <= lines[1]);
    EXPECT_EQ(pixelsNotOf(d, shaft, lines[0] + 5, shaft, 195, kWhite), 0);
    EXPECT_EQ(pixelsNotOf(d, shaft, 196 + 14, shaft, lines[1] - 4, kWhite), 0);
}

TEST_F(AfterTheDescent, TextsStayInPlace) {
    EXPECT_EQ(shared().textAt(6, 1, 19), "Для определения ⌂X'");
    EXPECT_EQ(shared().textAt(9, 1, 7), "чем ⌂X'");
    EXPECT_EQ(shared().textAt(11, 1, 22), "Pезинка растягивается ");
    EXPECT_EQ(shared().textAt(20, 4, 14), "Нажмите пробел");
}

}  // namespace

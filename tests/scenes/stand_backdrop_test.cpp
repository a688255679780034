// The stand, the bench and the ruler that open the stand scenes' screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "display/cp866.h"
#include "program/program.h"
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

// ---- where the pieces meet, found on the screen -----------------------------

struct Pixel {
    int x, y;
};

// The row of the lower half that is most white: the bench's top.
int benchRow(const display::Display& d) {
    int best = 0, bestCount = -1;
    for (int y = display::kScreenHeight / 2; y < display::kScreenHeight; ++y) {
        const int count = pixelsOf(d, 0, y, display::kScreenWidth - 1, y, kWhite);
        if (count > bestCount) best = y, bestCount = count;
    }
    return best;
}

// The pixels of colour `c` joined to `start` side by side.
std::vector<Pixel> pieceAt(const display::Display& d, Pixel start, int c) {
    std::vector<char> seen(static_cast<std::size_t>(display::kScreenWidth * display::kScreenHeight), 0);
    const auto mark = [&](Pixel p) -> char& {
        return seen[static_cast<std::size_t>(p.y * display::kScreenWidth + p.x)];
    };
    std::vector<Pixel> piece, pending{start};
    mark(start) = 1;
    while (!pending.empty()) {
        const Pixel p = pending.back();
        pending.pop_back();
        piece.push_back(p);
        for (const Pixel n : {Pixel{p.x + 1, p.y}, Pixel{p.x - 1, p.y}, Pixel{p.x, p.y + 1}, Pixel{p.x, p.y - 1}}) {
            if (n.x < 0 || n.y < 0 || n.x >= display::kScreenWidth || n.y >= display::kScreenHeight) continue;
            if (mark(n) || d.pixel(n.x, n.y) != c) continue;
            mark(n) = 1;
            pending.push_back(n);
        }
    }
    return piece;
}

// The foot, the rod, the arm and the clamp are one grey piece whose lowest
// row stands on the bench, with bench under every pixel of it.
TEST_F(StandOnPictureOne, TheStandIsOnePieceStandingOnTheBench) {
    ASSERT_EQ(shared().exitStatus, ExitStatus::keysRanOut);
    const auto& d = screen();
    const int bench = benchRow(d);
    EXPECT_GT(pixelsOf(d, 0, bench, display::kScreenWidth - 1, bench, kWhite), display::kScreenWidth * 9 / 10);
    Pixel anyGrey{-1, -1};
    for (int y = 0; y < display::kScreenHeight && anyGrey.x < 0; ++y)
        for (int x = 0; x < display::kScreenWidth && anyGrey.x < 0; ++x)
            if (d.pixel(x, y) == kDarkGrey) anyGrey = {x, y};
    ASSERT_GE(anyGrey.x, 0);
    const auto stand = pieceAt(d, anyGrey, kDarkGrey);
    EXPECT_EQ(static_cast<int>(stand.size()),
              pixelsOf(d, 0, 0, display::kScreenWidth - 1, display::kScreenHeight - 1, kDarkGrey))
        << "grey apart from the stand";
    int lowest = 0, footPixels = 0;
    for (const Pixel& p : stand) lowest = std::max(lowest, p.y);
    EXPECT_EQ(lowest, bench - 1) << "the foot stands on the bench";
    for (const Pixel& p : stand)
        if (p.y == lowest) {
            ++footPixels;
            EXPECT_EQ(d.pixel(p.x, bench), kWhite) << "no bench under the foot at x " << p.x;
        }
    EXPECT_GT(footPixels, 100);
}

// The ruler's outline in its two pieces, found from its colour.
struct RulerOnScreen {
    int left = display::kScreenWidth, right = -1;
    std::vector<int> sideRows;  // rows where the left side is drawn
};

RulerOnScreen rulerOn(const display::Display& d) {
    RulerOnScreen r;
    for (int y = 0; y < display::kScreenHeight; ++y)
        for (int x = 0; x < display::kScreenWidth; ++x)
            if (d.pixel(x, y) == kLightCyan) r.left = std::min(r.left, x), r.right = std::max(r.right, x);
    for (int y = 0; y < display::kScreenHeight; ++y)
        if (r.left < display::kScreenWidth && d.pixel(r.left, y) == kLightCyan) r.sideRows.push_back(y);
    return r;
}

// The first and last row of each piece of the ruler.
std::vector<std::pair<int, int>> piecesOf(const RulerOnScreen& ruler) {
    std::vector<std::pair<int, int>> pieces;
    for (const int y : ruler.sideRows) {
        if (pieces.empty() || y != pieces.back().second + 1) pieces.push_back({y, y});
        else pieces.back().second = y;
    }
    return pieces;
}

// The sides of the ruler break off where it passes behind the arm and the
// clamp: those fill the gap across the ruler, and the ruler's two edges next
// to the gap lie on their top and bottom rows.
TEST_F(StandOnPictureOne, TheRulerPassesBehindTheArmAndTheClamp) {
    const auto& d = screen();
    const RulerOnScreen ruler = rulerOn(d);
    ASSERT_GT(ruler.right - ruler.left, 10);
    ASSERT_FALSE(ruler.sideRows.empty());
    const auto pieces = piecesOf(ruler);
    ASSERT_EQ(pieces.size(), 2u);
    const int gapTop = pieces[0].second, gapBottom = pieces[1].first;  // the edges by the gap
    EXPECT_EQ(pixelsNotOf(d, ruler.left, gapTop + 1, ruler.right, gapBottom - 1, kDarkGrey), 0);
    for (const int x : {ruler.left - 1, ruler.right + 1}) {
        EXPECT_EQ(pixelsNotOf(d, x, gapTop, x, gapBottom, kDarkGrey), 0) << "beside the ruler at x " << x;
        EXPECT_NE(d.pixel(x, gapTop - 1), kDarkGrey) << "above the arm at x " << x;
        EXPECT_NE(d.pixel(x, gapBottom + 1), kDarkGrey) << "below the clamp at x " << x;
    }
    // Both pieces are closed boxes.
    for (const auto& [top, bottom] : pieces) {
        EXPECT_EQ(pixelsNotOf(d, ruler.right, top, ruler.right, bottom, kLightCyan), 0);
        EXPECT_EQ(pixelsNotOf(d, ruler.left, top, ruler.left, bottom, kLightCyan), 0);
        EXPECT_EQ(pixelsNotOf(d, ruler.left, top, ruler.right, top, kLightCyan), 0);
        EXPECT_EQ(pixelsNotOf(d, ruler.left, bottom, ruler.right, bottom, kLightCyan), 0);
    }
}

// A tick on `row`: the run of the ruler's colour leftwards from inside the
// right edge.
int tickLength(const display::Display& d, const RulerOnScreen& ruler, int row) {
    int length = 0;
    for (int x = ruler.right - 1; x > ruler.left && d.pixel(x, row) == kLightCyan; --x) ++length;
    return length;
}

// Small ticks every three rows inside each piece; on the main piece every
// fifth is a long one, the first long tick one unit below its top edge.
TEST_F(StandOnPictureOne, TicksEveryThreeRowsAndEveryFifthLong) {
    const auto& d = screen();
    const RulerOnScreen ruler = rulerOn(d);
    ASSERT_FALSE(ruler.sideRows.empty());
    std::vector<int> ticks, longTicks;
    int shortest = display::kScreenWidth;
    for (const int y : ruler.sideRows) {
        const bool edge = d.pixel(ruler.left + 1, y) == kLightCyan;
        const int length = tickLength(d, ruler, y);
        if (edge || length == 0) continue;
        ticks.push_back(y);
        shortest = std::min(shortest, length);
    }
    ASSERT_GE(ticks.size(), 30u);
    for (const int y : ticks)
        if (tickLength(d, ruler, y) > 2 * shortest) longTicks.push_back(y);
    const auto pieces = piecesOf(ruler);
    ASSERT_EQ(pieces.size(), 2u);
    for (const auto& [top, bottom] : pieces) {
        std::vector<int> inPiece;
        for (const int y : ticks)
            if (y > top && y < bottom) inPiece.push_back(y);
        ASSERT_FALSE(inPiece.empty());
        EXPECT_EQ(inPiece.front() - top, 3) << "the first tick below the edge at row " << top;
        for (std::size_t i = 1; i < inPiece.size(); ++i)
            EXPECT_EQ(inPiece[i] - inPiece[i - 1], 3) << "after the tick at row " << inPiece[i - 1];
        EXPECT_LE(bottom - inPiece.back(), 3);
    }
    ASSERT_GE(longTicks.size(), 10u);
    for (std::size_t i = 1; i < longTicks.size(); ++i) EXPECT_EQ(longTicks[i] - longTicks[i - 1], 15);
    EXPECT_EQ(longTicks.front() - pieces[1].first, 15);
}

// Where the numbers stand: the pixels of the ruler's colour left of every
// tick, in groups of rows.
std::vector<std::pair<int, int>> numberRows(const display::Display& d, const RulerOnScreen& ruler, int ticksLeftEnd) {
    std::vector<std::pair<int, int>> groups;
    for (int y = 0; y < display::kScreenHeight; ++y) {
        const bool edge = d.pixel(ruler.left + 1, y) == kLightCyan && d.pixel(ruler.right - 1, y) == kLightCyan &&
                          d.pixel(ruler.left, y) == kLightCyan;
        if (edge || pixelsOf(d, ruler.left + 1, y, ticksLeftEnd - 1, y, kLightCyan) == 0) continue;
        if (groups.empty() || y > groups.back().second + 3) groups.push_back({y, y});
        else groups.back().second = y;
    }
    return groups;
}

// The 5 and the 10 are the characters themselves, each centred on the long
// tick of its unit: five units apart.
TEST_F(StandOnPictureOne, FiveAndTenStandOnTheirUnits) {
    const auto& d = screen();
    const RulerOnScreen ruler = rulerOn(d);
    int ticksLeftEnd = ruler.right;
    for (int y = 0; y < display::kScreenHeight; ++y)
        if (const int length = tickLength(d, ruler, y); length > 0 && length < ruler.right - ruler.left - 1)
            ticksLeftEnd = std::min(ticksLeftEnd, ruler.right - length);
    const auto numbers = numberRows(d, ruler, ticksLeftEnd);
    ASSERT_EQ(numbers.size(), 2u) << "the 5 and the 10";
    const auto centre = [](const std::pair<int, int>& rows) { return (rows.first + rows.second) / 2.0; };
    std::vector<int> units;  // the long tick by each number
    for (const auto& rows : numbers) {
        const double c = centre(rows);
        const int nearest = static_cast<int>(std::lround(c));
        int tickRow = -1;
        for (int y = nearest - 2; y <= nearest + 2; ++y)
            if (tickLength(d, ruler, y) > 5) tickRow = y;
        EXPECT_GE(tickRow, 0) << "no long tick by the number at rows " << rows.first << ".." << rows.second;
        units.push_back(tickRow);
    }
    EXPECT_EQ(units[1] - units[0], 5 * 15) << "five units apart";
    // Each is the character as the text cells print it.
    const auto five = printedAlone(9, 33, "5"_cp, kLightCyan);
    EXPECT_TRUE(sameArea(screen(), 256, 112, five.display(), 256, 112, 8, 14));
    const auto ten = printedAlone(14, 33, "10"_cp, kLightCyan);
    int tenLeft = display::kScreenWidth, tenTop = numbers[1].first, glyphLeft = display::kScreenWidth, glyphTop = -1;
    for (int y = numbers[1].first; y <= numbers[1].second; ++y)
        for (int x = ruler.left + 1; x < ticksLeftEnd; ++x)
            if (d.pixel(x, y) == kLightCyan) tenLeft = std::min(tenLeft, x);
    for (int y = 0; y < display::kScreenHeight; ++y)
        for (int x = 0; x < display::kScreenWidth; ++x)
            if (ten.display().pixel(x, y) == kLightCyan) {
                glyphLeft = std::min(glyphLeft, x);
                if (glyphTop < 0) glyphTop = y;
            }
    EXPECT_TRUE(sameArea(screen(), tenLeft, tenTop, ten.display(), glyphLeft, glyphTop, 16,
                         numbers[1].second - numbers[1].first + 1));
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
    EXPECT_GT(pixelsOf(d, 256, 112, 263, 125, 4), 0);  // the 5
    EXPECT_GT(pixelsOf(d, 253, 189, 268, 200, 4), 0);  // the 10
    EXPECT_EQ(pixelsOf(d, 0, 0, 639, 349, 11), 0);
    EXPECT_EQ(d.foreground(), kWhite);
    EXPECT_EQ(d.background(), kBlack);
}

}  // namespace

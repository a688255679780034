// The display's pixel work (text cells a glyph row at a time, blocks a row at
// a time, flood fills by runs, arcs stepped by symmetry) against simple
// references written here pixel by pixel: the same pixels, and the same cost
// on the clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "display/argument_checks.h"
#include "display/cp866.h"
#include "display/font.h"
#include "display/machine.h"

namespace {

using display::kScreenHeight;
using display::kScreenWidth;

// A repeatable scatter of colours.
class Scatter {
public:
    // The same seed gives the same sequence, so a failing picture comes back on the next run.
    explicit Scatter(std::uint32_t seed) : state_(seed) {}
    // The state wraps modulo 2 to the 32nd, which unsigned arithmetic allows. The upper 16 bits
    // are used because the low bits of such a generator repeat quickly: the lowest one merely
    // alternates. The result runs from 0 to below - 1, and below must be positive.
    int next(int below) {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<int>((state_ >> 16) % static_cast<std::uint32_t>(below));
    }

private:
    std::uint32_t state_;
};

class PixelWork : public ::testing::Test {
protected:
    PixelWork() { d.setGraphicsMode(); }

    // Turns the time charged back into pixels by taking off the price of one call and dividing by
    // the price of a pixel. The work must therefore make exactly one drawing call; the fixed price
    // of a second one would be counted as pixels.
    std::int64_t pixelsChargedBy(const std::function<void()>& work) {
        const auto before = machine.clock.nowNs();
        work();
        return (machine.clock.nowNs() - before - display::kCosts.drawCall) / display::kCosts.perPixel;
    }

    // Every pixel a colour of the scatter, from `colours` colours.
    void scatterColours(std::uint32_t seed, int colours) {
        Scatter scatter(seed);
        for (int y = 0; y < kScreenHeight; ++y)
            for (int x = 0; x < kScreenWidth; ++x)
                d.plot(static_cast<float>(x), static_cast<float>(y), scatter.next(colours));
    }

    display::Machine machine;
    // Refers into machine, so it has to be declared after it.
    display::Display& d = machine.display;
};

// --- the bytes stored, the benchmarks' peer ---

// Each operation adds the framebuffer bytes it stores, whether or not they
// change; a flood fill skips a run already of its colour.
TEST_F(PixelWork, EachOperationCountsTheBytesItStores) {
    display::PixelBlock block(display::PixelBlock::bytesNeeded(16, 12));
    // Captured from the blank screen, so the block is all zeros and putting it changes no pixel;
    // its 192 bytes must be counted all the same.
    d.captureBlock(0, 0, 15, 11, block);
    struct Case {
        const char* name;
        std::function<void()> work;
        std::int64_t bytes;
    };
    // The cases run in this order on one screen, and each case that repeats a drawing needs the
    // one before it. The flood fill case counts its box as well: four sides of 10 pixels, corners
    // twice, make 40, and the 8 x 8 inside makes 64, 104 in all.
    const std::vector<Case> cases = {
        {"clearing the screen", [&] { d.clearScreen(); }, kScreenWidth * kScreenHeight},
        {"a point, and one off the screen", [&] { d.plot(5, 5, 1), d.plot(-1, 5, 1); }, 1},
        {"a line clipped at the left edge", [&] { d.drawLine(-10, 20, 9, 20, 2); }, 10},
        {"a slanting line", [&] { d.drawLine(0, 0, 9, 4, 2); }, 10},
        {"a filled box", [&] { d.fillBox(10, 10, 19, 14, 3); }, 50},
        {"the same box again, unchanged", [&] { d.fillBox(10, 10, 19, 14, 3); }, 50},
        {"a circle of radius 0, its point eight times", [&] { d.drawCircle(100, 100, 0, 4); }, 8},
        {"a block", [&] { d.putBlock(200, 200, block); }, 16 * 12},
        {"a text cell", [&] { d.printText("A"); }, display::kGlyphWidth * display::kGlyphHeight},
        {"a flood fill inside a box", [&] { d.drawBox(300, 100, 309, 109, 15), d.floodFill(305, 105, 5, 15); },
         2 * 10 + 2 * 10 + 8 * 8},
        {"the same flood fill again, nothing to change", [&] { d.floodFill(305, 105, 5, 15); }, 0},
    };
    for (const Case& c : cases) {
        // The counter keeps adding up over the cases, so each is measured by its difference.
        const std::int64_t before = d.bytesStored();
        c.work();
        EXPECT_EQ(d.bytesStored() - before, c.bytes) << c.name;
    }
}

// --- text cells ---

TEST(TextCellPixels, EveryCodeInEveryColourPairIsItsGlyph) {
    display::Machine machine;
    auto& d = machine.display;
    for (int foreground = 0; foreground < 16; ++foreground)
        for (int background = 0; background < 8; ++background) {
            d.setColors(foreground, background);
            // Back to the first cell for each colour pair, so every pair must overwrite the glyphs
            // of the pair before it completely.
            d.moveCursor(1, 1);
            std::string codes;
            // Codes 32 to 255 are 224 cells, and the plus-minus byte after them is the 225th.
            for (int code = 32; code < 256; ++code) codes += static_cast<char>(code);
            codes += display::kPlusMinusByte;
            d.printText(codes);  // 225 cells: rows 1 to 3
            for (int i = 0; i < static_cast<int>(codes.size()); ++i) {
                const int row = i / display::kTextColumns, column = i % display::kTextColumns;
                // The code is read back from the screen instead of taken from codes, because the
                // cell of a printed byte may hold another code. Rows and columns count from 1
                // here, but from 0 in the pixel sums below.
                const int code = d.charAt(row + 1, column + 1);
                int wrong = 0;
                for (int y = 0; y < display::kGlyphHeight; ++y)
                    for (int x = 0; x < display::kGlyphWidth; ++x) {
                        // Where both colours are equal the whole cell must be flat, which this
                        // covers without a special case.
                        const int want = display::glyphPixel(code, x, y) ? foreground : background;
                        wrong += d.pixel(column * display::kGlyphWidth + x, row * display::kGlyphHeight + y) != want;
                    }
                // Wrong pixels are counted per cell, so a broken glyph gives one message with its
                // code and colours. The assertion ends the test at the first such cell.
                ASSERT_EQ(wrong, 0) << "code " << code << ", colours " << foreground << " on " << background;
            }
        }
}

// --- pixel blocks ---

struct BlockPlace {
    const char* name;
    int x, y;
    bool onScreen;  // wholly: a debug build allows no other
};

void PrintTo(const BlockPlace& p, std::ostream* os) { *os << p.name << " (" << p.x << ", " << p.y << ")"; }

class BlockPut : public PixelWork, public ::testing::WithParamInterface<BlockPlace> {};

TEST_P(BlockPut, IsTheExclusiveOrOfEachPixelOnTheScreen) {
    const BlockPlace place = GetParam();
    // putBlock ends a debug build when part of the block is off the screen, so those places can be
    // compared only where argument checks are off.
    if (!place.onScreen && display::kCheckArguments) GTEST_SKIP() << "a debug build stops at a block off the screen";
    scatterColours(7, 16);
    display::PixelBlock block(display::PixelBlock::bytesNeeded(37, 23));
    d.captureBlock(100, 50, 136, 72, block);  // 37 x 23, odd widths leave a tail past each eight
    ASSERT_EQ(block.width(), 37);
    // Copied before the put, since the exclusive or needs the old pixels; the expected picture is
    // then worked out in the copy.
    std::vector<std::uint8_t> want(d.framebuffer().begin(), d.framebuffer().end());
    std::int64_t onScreen = 0;
    for (int by = 0; by < block.height(); ++by)
        for (int bx = 0; bx < block.width(); ++bx) {
            const int x = place.x + bx, y = place.y + by;
            // Pixels off the screen are neither changed nor charged. At x = -5 the block keeps 32
            // of its 37 columns, so 32 x 23 = 736 pixels are charged; at x = -37 its last column
            // falls on -1 and only the call is charged.
            if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) continue;
            auto& pixel = want[static_cast<std::size_t>(y * kScreenWidth + x)];
            pixel = static_cast<std::uint8_t>(pixel ^ block.at(bx, by));
            ++onScreen;
        }
    EXPECT_EQ(pixelsChargedBy([&] { d.putBlock(static_cast<float>(place.x), static_cast<float>(place.y), block); }),
              onScreen);
    EXPECT_TRUE(std::equal(want.begin(), want.end(), d.framebuffer().begin()));
}

INSTANTIATE_TEST_SUITE_P(Places, BlockPut,
                         ::testing::Values(BlockPlace{"Inside", 300, 200, true}, BlockPlace{"AtTheTopLeft", 0, 0, true},
                                           BlockPlace{"AtTheBottomRight", 640 - 37, 350 - 23, true},
                                           BlockPlace{"OverTheLeftEdge", -5, 100, false},
                                           BlockPlace{"OverTheRightEdge", 630, 100, false},
                                           BlockPlace{"OverTheTopEdge", 200, -9, false},
                                           BlockPlace{"OverTheBottomEdge", 200, 340, false},
                                           BlockPlace{"OverTheTopLeftCorner", -30, -20, false},
                                           BlockPlace{"OverTheBottomRightCorner", 620, 345, false},
                                           BlockPlace{"WhollyOffTheLeft", -37, 100, false}),
                         [](const auto& test) { return std::string(test.param.name); });

// --- flood fills ---

// The flood fill as the display's rules say it, pixel by pixel. The runs are
// the rows' stretches of pixels that are not the border colour; the seed's run
// passes the fill on to the runs beside it in the rows above and below, and a
// run found there passes it on in turn unless it was all of the fill colour.
// Each run found beside a run passing the fill on costs its length again.
// Without a border of its own the fill's colour is the border, and the fill
// covers the seed's four-neighbour region once.
struct FillResult {
    // The cost is in pixels and can be far above the number painted, as a run is charged each time
    // it is found.
    std::vector<std::uint8_t> pixels;
    std::int64_t cost = 0;
};

// Works on a copy of the screen and leaves the display alone. The seed must lie on the screen,
// because at does not check its coordinates.
FillResult referenceFill(const display::Framebuffer& screen, int seedX, int seedY, int fill,
                         std::optional<int> borderColour) {
    FillResult result{{screen.begin(), screen.end()}, 0};
    auto at = [&](int x, int y) -> std::uint8_t& {
        return result.pixels[static_cast<std::size_t>(y * kScreenWidth + x)];
    };
    const int border = borderColour.value_or(fill);
    // A seed on the border paints nothing and costs no pixels. Without a border of its own this
    // also covers a seed already of the fill colour.
    if (at(seedX, seedY) == border) return result;
    if (border == fill) {
        std::vector<std::pair<int, int>> todo{{seedX, seedY}};
        // Pixels are painted when they are put on the list, not when they are taken off. A painted
        // pixel equals the border, so the test below keeps it from being listed again and each one
        // costs 1.
        at(seedX, seedY) = static_cast<std::uint8_t>(fill);
        while (!todo.empty()) {
            const auto [x, y] = todo.back();
            todo.pop_back();
            ++result.cost;
            for (const auto& [nx, ny] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}) {
                if (nx < 0 || ny < 0 || nx >= kScreenWidth || ny >= kScreenHeight || at(nx, ny) == border) continue;
                at(nx, ny) = static_cast<std::uint8_t>(fill);
                todo.emplace_back(nx, ny);
            }
        }
        return result;
    }
    // Both ends belong to the run, so its length is right - left + 1.
    struct Run {
        int y, left, right;
    };
    // Widens from a pixel that must not be of the border colour, and stops at the border or at the
    // edge of the screen.
    const auto runAround = [&](int x, int y) {
        Run run{y, x, x};
        while (run.left > 0 && at(run.left - 1, y) != border) --run.left;
        while (run.right < kScreenWidth - 1 && at(run.right + 1, y) != border) ++run.right;
        return run;
    };
    // Whole runs are marked at once, so looking at a run's left end later tells whether it has
    // been listed.
    std::vector<bool> passing(result.pixels.size(), false);  // at each pixel of a run that passes it on
    std::vector<Run> todo{runAround(seedX, seedY)};
    // The seed's run is listed without a look at its colour, so it passes the fill on even when it
    // is all of the fill colour.
    for (int x = todo[0].left; x <= todo[0].right; ++x)
        passing[static_cast<std::size_t>(seedY * kScreenWidth + x)] = true;
    result.cost = todo[0].right - todo[0].left + 1;
    std::vector<Run> passers;
    // Each listed run looks at its two neighbouring rows once, so the order in which runs are
    // taken changes neither the pixels nor the cost.
    while (!todo.empty()) {
        const Run run = todo.back();
        todo.pop_back();
        passers.push_back(run);
        for (const int y : {run.y - 1, run.y + 1}) {
            if (y < 0 || y >= kScreenHeight) continue;
            for (int x = run.left; x <= run.right; ++x) {
                if (at(x, y) == border) continue;
                const Run found = runAround(x, y);
                // Charged before it is known whether the run is new, so the run the fill came from
                // is paid for again. Two equal rows of 10 in a closed box cost 10 for the seed, 10
                // for the other row and 10 for finding the seed's row from there: 30.
                result.cost += found.right - found.left + 1;
                // Goes on past the found run, so that one run above or below is charged once per
                // passing run, however many pixels they share. It may reach beyond run.right,
                // which ends the loop.
                x = found.right;
                bool anotherColour = false;
                for (int fx = found.left; fx <= found.right; ++fx) anotherColour |= at(fx, y) != fill;
                // A run wholly of the fill colour has been paid for but stops here. It needs no
                // painting either, so it can stay out of passers.
                if (!anotherColour || passing[static_cast<std::size_t>(y * kScreenWidth + found.left)]) continue;
                for (int fx = found.left; fx <= found.right; ++fx)
                    passing[static_cast<std::size_t>(y * kScreenWidth + fx)] = true;
                todo.push_back(found);
            }
        }
    }
    // Painting comes last, so the test for another colour above reads the picture as it was before
    // the fill.
    for (const Run& run : passers)
        for (int x = run.left; x <= run.right; ++x) at(x, run.y) = static_cast<std::uint8_t>(fill);
    return result;
}

// An empty border means that the fill stops at its own colour, which takes the other branch of
// referenceFill.
struct FillCase {
    const char* name;
    std::function<void(display::Display&)> picture;
    int x, y, fill;
    std::optional<int> border;
};

void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class FloodFillCase : public PixelWork, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FloodFillCase, PaintsAndCostsAsThePixelByPixelFill) {
    const FillCase& c = GetParam();
    c.picture(d);
    // Kept only for the last check, which fails a case whose seed has landed on the border and so
    // would compare two untouched screens.
    const std::vector<std::uint8_t> picture(d.framebuffer().begin(), d.framebuffer().end());
    // Must come before the fill under test, as the reference starts from the screen as it stands.
    const FillResult want = referenceFill(d.framebuffer(), c.x, c.y, c.fill, c.border);
    EXPECT_EQ(pixelsChargedBy([&] { d.floodFill(static_cast<float>(c.x), static_cast<float>(c.y), c.fill, c.border); }),
              want.cost);
    int wrong = 0;
    for (std::size_t i = 0; i < want.pixels.size(); ++i) wrong += want.pixels[i] != d.framebuffer()[i];
    EXPECT_EQ(wrong, 0) << "pixels unlike the reference";
    EXPECT_NE(want.pixels, picture) << "the case fills nothing";
}

// Colour 8 is the fill colour in the cases that stop at 15, where its patch and line can hold runs
// up; in the case that fills with 15 they are painted over like any other colour.
void ringWithHoles(display::Display& d) {
    d.drawCircle(320, 175, 150, 15);
    d.drawCircle(320, 175, 60, 15);
    d.drawBox(150, 150, 180, 200, 15);  // an island in the ring
    d.fillBox(400, 100, 430, 120, 8);   // a patch of the fill colour
    d.drawLine(200, 175, 260, 175, 8);  // and a line of it
}

// About a third of the points get colour 8 and the rest 15, which leaves many short, ragged runs.
// When changing a seed, check that (320, 175) is not covered by the border colour, or the case
// fills nothing.
void scatteredBorder(display::Display& d, std::uint32_t seed) {
    Scatter scatter(seed);
    for (int i = 0; i < 12000; ++i)
        d.plot(static_cast<float>(scatter.next(kScreenWidth)), static_cast<float>(scatter.next(kScreenHeight)),
               scatter.next(3) == 0 ? 8 : 15);
}

// Makes runs that end at the screen's edge instead of at a border pixel. From (50, 50) the fill
// covers 100 rows of 100 pixels and costs 100 for the seed's run plus 198 finds of 100, as the top
// and bottom rows have one neighbour each: 19900.
void edgeTouchingWalls(display::Display& d) {
    d.drawLine(0, 100, 639, 100, 15);
    d.drawLine(100, 0, 100, 349, 15);
    d.drawLine(639, 200, 400, 349, 15);
    d.drawLine(0, 300, 50, 349, 15);
    d.fillBox(500, 0, 639, 40, 8);
    d.drawLine(300, 101, 300, 349, 8);
}

// Inside the box, a fill from row 31 stops at row 30, which is of colour 8, but passes through row
// 32, of colour 3, to row 33 and stops at row 34. Started in row 30 itself it goes both ways and
// covers rows 27 to 33.
void stripes(display::Display& d) {
    // rows of the fill colour between rows of another: a run passes the fill
    // on only through the other colour
    for (int y = 10; y < 340; y += 2) d.drawLine(0, static_cast<float>(y), 639, static_cast<float>(y), y % 4 ? 8 : 3);
    // Drawn after the stripes, which would otherwise cut through its sides and let the fill out.
    d.drawBox(20, 20, 600, 320, 15);
}

const auto kFillCases =
    ::testing::Values(FillCase{"RingWithHolesUpToABorder", ringWithHoles, 320, 60, 8, 15},
                      FillCase{"RingWithHolesFromInsideTheIsland", ringWithHoles, 160, 170, 8, 15},
                      FillCase{"RingWithHolesUpToItsOwnColour", ringWithHoles, 320, 60, 15, {}},
                      FillCase{"ScatteredBorderPixels", [](display::Display& d) { scatteredBorder(d, 11); }, 320, 175,
                               8, 15},
                      FillCase{"ScatteredBorderPixelsUpToTheFillsColour",
                               [](display::Display& d) { scatteredBorder(d, 12); },
                               320,
                               175,
                               15,
                               {}},
                      FillCase{"WallsTouchingEveryEdge", edgeTouchingWalls, 50, 50, 8, 15},
                      FillCase{"WallsTouchingEveryEdgeFromTheCorner", edgeTouchingWalls, 639, 349, 8, 15},
                      FillCase{"WallsTouchingEveryEdgeUpToItsOwnColour", edgeTouchingWalls, 639, 0, 15, {}},
                      FillCase{"StripesOfTheFillColour", stripes, 300, 31, 8, 15},
                      FillCase{"StripesFromARowOfTheFillColour", stripes, 300, 30, 8, 15},
                      FillCase{"TheWholeScreen", [](display::Display&) {}, 0, 349, 4, 15});

INSTANTIATE_TEST_SUITE_P(Pictures, FloodFillCase, kFillCases,
                         [](const auto& test) { return std::string(test.param.name); });

// --- arcs ---

// The points of an arc as the display's rules say, each point's direction
// from atan2: those on the arc from start counter-clockwise to end, and the
// nearest one past each end.
std::vector<std::pair<int, int>> referenceArcPoints(int r, double start, double end) {
    constexpr double kTwoPi = 2 * std::numbers::pi;
    // The counter-clockwise turn from one angle to another. fmod keeps the sign of the difference,
    // so a negative one gets a full turn added: from 3pi/2 to pi/2 is -pi, which becomes pi.
    const auto ccw = [](double from, double to) {
        double d = std::fmod(to - from, kTwoPi);
        return d < 0 ? d + kTwoPi : d;
    };
    std::vector<std::pair<int, int>> points;
    // Steps through one eighth of the circle and mirrors each step into eight points. Radius 2
    // gives the steps (0, 2), (1, 2) and (2, 1), so 24 points. Points that coincide are kept,
    // because the display charges each of them: radius 0 is its centre eight times.
    for (int u = 0, v = r, d = 1 - r;;) {
        for (const auto& p : {std::pair{u, v}, {-u, v}, {u, -v}, {-u, -v}, {v, u}, {-v, u}, {v, -u}, {-v, -u}})
            points.push_back(p);
        if (u >= v) break;
        if (d >= 0) d -= 2 * v-- - 2;
        d += 2 * u++ + 3;
    }
    std::vector<double> angles;
    for (const auto& [right, up] : points) {
        const double a = std::atan2(static_cast<double>(up), static_cast<double>(right));
        // atan2 gives negative angles below the centre; they are moved up to lie between 0 and 2
        // pi like the arc's ends.
        angles.push_back(a < 0 ? a + kTwoPi : a);
    }
    // Equal ends give a span of 0, not a full circle: only points exactly in that direction are on
    // the arc.
    const double span = ccw(start, end);
    std::vector<bool> onArc(points.size());
    std::optional<std::size_t> pastEnd, beforeStart;
    double pastEndGap = kTwoPi, beforeStartGap = kTwoPi;
    for (std::size_t i = 0; i < points.size(); ++i) {
        onArc[i] = ccw(start, angles[i]) <= span;
        if (onArc[i]) continue;
        // The strict comparison keeps the first of several points with the same gap, so of
        // coinciding points only one is added and charged.
        if (ccw(end, angles[i]) < pastEndGap) {
            pastEndGap = ccw(end, angles[i]);
            pastEnd = i;
        }
        if (ccw(angles[i], start) < beforeStartGap) {
            beforeStartGap = ccw(angles[i], start);
            beforeStart = i;
        }
    }
    // Both may name the same point, which then counts once. With radius 0 and both ends at 0.5
    // every point has angle 0 and lies off the arc, so the first is nearest on either side and a
    // single point is drawn. If all points are on the arc, neither is set.
    if (pastEnd) onArc[*pastEnd] = true;
    if (beforeStart) onArc[*beforeStart] = true;
    std::vector<std::pair<int, int>> drawn;
    for (std::size_t i = 0; i < points.size(); ++i)
        if (onArc[i]) drawn.push_back(points[i]);
    return drawn;
}

TEST_F(PixelWork, ArcsOfEveryRadiusAreThePointsOfTheirDirections) {
    // the largest float the rules allow: 2 pi rounded to a float lies above 2 pi
    const float kTwoPiFloat = std::nextafter(static_cast<float>(2 * std::numbers::pi), 0.0f);
    // Ordinary arcs stand beside the awkward ones: through angle 0, with equal ends, almost a full
    // turn such as 3.0001 to 3.0, and so short that perhaps no point lies between the ends.
    const std::vector<std::pair<float, float>> ends = {{0.0f, 1.0f},           {1.0f, 0.0f},
                                                       {0.5f, 0.5f},           {0.0f, kTwoPiFloat},
                                                       {kTwoPiFloat, 0.0f},    {0.785398f, 2.35619f},
                                                       {1.570796f, 4.712389f}, {3.0f, 3.0001f},
                                                       {3.0001f, 3.0f},        {6.0f, 0.3f},
                                                       {0.0f, 6.28f},          {2.0f, 1.9999f},
                                                       {4.712389f, 1.5708f},   {0.1f, 0.1000001f}};
    // aspect 1 leaves the points unscaled: each drawn point is its own pixel
    int compared = 0;
    // Every radius up to 40 and then each seventh, the last being 166. The limit of 170 keeps the
    // circle around row 175 on the screen, so the index into expected below stays in range.
    for (int r = 0; r <= 170; r += r < 40 ? 1 : 7)
        for (const auto& [start, end] : ends) {
            const display::ArcAngles angles{start, end};
            d.clearScreen();
            const auto want = referenceArcPoints(r, start, end);
            const std::int64_t charged =
                pixelsChargedBy([&] { d.drawCircle(320, 175, static_cast<float>(r), 15, angles, 1.0f); });
            // Compares the cost with all listed points, coinciding ones included, which the
            // picture alone could not show.
            ASSERT_EQ(charged, static_cast<std::int64_t>(want.size()))
                << "radius " << r << ", " << start << " to " << end;
            display::Framebuffer expected{};
            // The points count upwards from the centre but rows count downwards, so up is
            // subtracted.
            for (const auto& [right, up] : want)
                expected[static_cast<std::size_t>((175 - up) * kScreenWidth + 320 + right)] = 15;
            ASSERT_EQ(d.framebuffer(), expected) << "radius " << r << ", " << start << " to " << end;
            ++compared;
        }
    // Guards against an edit of the loops that leaves them comparing little or nothing; as they
    // stand, 59 radii and 14 pairs of ends make 826 comparisons.
    EXPECT_GT(compared, 100);
}

}  // namespace

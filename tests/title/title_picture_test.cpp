// The title picture: its groups, the sponge's dots, the protractor's fill
// and the chalk lettering.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <utility>
#include <vector>

#include "display/random_unit.h"
#include "tests/support/case_names.h"
#include "tests/title/title_bench.h"
#include "title/lettering_points.h"
#include "title/title_picture.h"

namespace {

using title_testing::PixelRect;
using title_testing::TitleBench;

// Ordered by x and then y, so a std::set<Dot> treats two draws of the same place as one dot.
struct Dot {
    int x, y;
    bool operator<(const Dot& o) const { return std::pair(x, y) < std::pair(o.x, o.y); }
};

// The fifty dots as the sequence from its start gives them: row first.
std::vector<Dot> expectedDots() {
    // A generator of its own, so working out the dots takes nothing from the bench machine's
    // sequence. The comparison with the picture holds only while both start from the same point.
    display::RandomUnit random;
    std::vector<Dot> dots;
    for (int i = 0; i < 50; ++i) {
        // The cast drops the fraction: a value below 1 times 9.0 gives 0 to 8, so y runs from 140
        // to 148. Two separate statements fix the order of the draws; swapping them would give
        // each coordinate the other's value.
        const int y = 140 + static_cast<int>(9.0 * random.next());
        const int x = 80 + static_cast<int>(25.0 * random.next());
        dots.push_back({x, y});
    }
    return dots;
}

TEST(SpongeDots, FirstDotRangeAndDistinctCount) {
    const auto dots = expectedDots();
    EXPECT_EQ(dots.front().x, 93);
    EXPECT_EQ(dots.front().y, 146);
    for (const auto& d : dots) {
        EXPECT_GE(d.x, 80);
        EXPECT_LE(d.x, 104);
        EXPECT_GE(d.y, 140);
        EXPECT_LE(d.y, 148);
    }
    // Four of the fifty draws fall on a place already taken, which leaves 46 different dots.
    EXPECT_EQ(std::set<Dot>(dots.begin(), dots.end()).size(), 46u);
}

TEST(SpongeDots, PictureShowsExactlyTheseDotsOnTheYellowSponge) {
    TitleBench bench;
    title::drawTitlePicture(bench.program);
    // Dots are compared as screen pixels, since the picture is drawn in logical units and read
    // back by pixel.
    std::set<std::pair<int, int>> dotPixels;
    for (const auto& d : expectedDots())
        dotPixels.insert(
            {bench.display().mapX(static_cast<float>(d.x)), bench.display().mapY(static_cast<float>(d.y))});

    const PixelRect sponge = bench.pixels(title::kSpongeBox);
    int grey = 0;
    for (int y = sponge.top; y <= sponge.bottom; ++y)
        for (int x = sponge.left; x <= sponge.right; ++x) {
            const int colour = bench.display().pixel(x, y);
            const bool dot = dotPixels.count({x, y}) > 0;
            // Checked in both directions: a missing dot shows 14 where 8 is due, and a stray one
            // shows 8 where 14 is due.
            EXPECT_EQ(colour, dot ? 8 : 14) << "pixel " << x << "," << y;
            grey += colour == 8;
        }
    // Also shows that no two different dots fall on the same screen pixel, which would bring the
    // count below 46.
    EXPECT_EQ(grey, 46);
    // The sponge's last column and row carry no dot.
    EXPECT_EQ(bench.count({sponge.right, sponge.top, sponge.right, sponge.bottom}, 14), sponge.bottom - sponge.top + 1);
    EXPECT_EQ(bench.count({sponge.left, sponge.bottom, sponge.right, sponge.bottom}, 14),
              sponge.right - sponge.left + 1);

    // A hundred values were taken, no more.
    display::RandomUnit fresh;
    // Fifty dots at two values each make a hundred. If the picture took one more or one fewer, the
    // two generators would be out of step and their next values would be compared from different
    // places in the sequence.
    for (int i = 0; i < 100; ++i) fresh.next();
    EXPECT_EQ(bench.machine->random.next(), fresh.next());
}

// The position is in logical units, with fractions where a whole unit would be too coarse, as
// inside a hanger.
struct PixelCase {
    const char* what;
    float x, y;
    int colour;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter, so it
// must stay in the namespace of PixelCase.
void PrintTo(const PixelCase& c, std::ostream* os) {
    *os << c.what << " at (" << c.x << ", " << c.y << ") in colour " << c.colour;
}

class PictureGroups : public ::testing::TestWithParam<PixelCase> {};

TEST_P(PictureGroups, PixelHasTheGroupsColour) {
    TitleBench bench;
    title::drawTitlePicture(bench.program);
    const auto& c = GetParam();
    EXPECT_EQ(bench.pixelAt(c.x, c.y), c.colour) << c.what;
}

// The descriptions hold spaces and commas, which GoogleTest does not accept in test names, so
// caseName turns them into names. Two cases must not end up with the same name.
INSTANTIATE_TEST_SUITE_P(
    Title, PictureGroups,
    ::testing::Values(PixelCase{"board surface", 60, 140, 8}, PixelCase{"board frame, left edge", 50, 100, 7},
                      PixelCase{"board frame, right edge", 270, 140, 7}, PixelCase{"left hanger", 70, 48, 15},
                      PixelCase{"right hanger", 250, 48, 15}, PixelCase{"inside a hanger", 71.6f, 48.6f, 0},
                      PixelCase{"chalk ledge", 160, 152, 7}, PixelCase{"chalk", 115, 148, 15},
                      PixelCase{"chalk end", 120, 147, 6}, PixelCase{"between sponge and chalk", 107, 145, 8},
                      PixelCase{"instrument panel", 2, 70, 7}, PixelCase{"lamp", 24, 57, 12},
                      PixelCase{"meter case", 5, 58, 0}, PixelCase{"inside a meter", 20, 55, 7},
                      PixelCase{"meter base strip", 10, 64, 0}, PixelCase{"protractor band", 129, 163, 8},
                      PixelCase{"below the panel", 20, 99, 0}),
    [](const auto& test) { return testing_support::caseName(test.param.what); });

TEST(Protractor, GreyStaysInsideTheBand) {
    TitleBench bench;
    title::drawTitlePicture(bench.program);
    const auto& d = bench.display();
    // Below the chalk ledge the screen is black but for the protractor.
    const int belowLedge = d.mapY(153) + 1;
    // Starts inside out, so the first white pixel sets all four sides. With no white pixel, left
    // stays at kScreenWidth and right at -1, and the assertion after the loop stops the test
    // before the box is used.
    PixelRect outline{display::kScreenWidth, display::kScreenHeight, -1, -1};
    for (int y = belowLedge; y < display::kScreenHeight; ++y)
        for (int x = 0; x < display::kScreenWidth; ++x)
            if (d.pixel(x, y) == 15) {
                outline.left = std::min(outline.left, x);
                outline.right = std::max(outline.right, x);
                outline.top = std::min(outline.top, y);
                outline.bottom = std::max(outline.bottom, y);
            }
    ASSERT_LE(outline.left, outline.right) << "no protractor outline";
    int grey = 0;
    for (int y = belowLedge; y < display::kScreenHeight; ++y)
        for (int x = 0; x < display::kScreenWidth; ++x) {
            const int colour = d.pixel(x, y);
            EXPECT_TRUE(colour == 0 || colour == 8 || colour == 15) << x << "," << y << " colour " << colour;
            if (colour != 8) continue;
            ++grey;
            EXPECT_TRUE(outline.contains(x, y)) << "grey outside the protractor at " << x << "," << y;
        }
    // Without this, a protractor with no grey at all would pass the loop above.
    EXPECT_GT(grey, 300) << "the band is not filled";
    // The inner segment, between the inner arc and its straight edge, stays
    // black: the inner outline is closed.
    EXPECT_EQ(bench.pixelAt(126.5f, 173.5f), 0);
    EXPECT_EQ(bench.pixelAt(128, 170), 0);
    // Outside the outer arc, inside the outline's box, stays black too.
    EXPECT_EQ(d.pixel(outline.right, outline.bottom), 0);
}

TEST(Lettering, EveryDateAndCreditsPointIsWhite) {
    TitleBench bench;
    title::drawTitlePicture(bench.program);
    int points = 0;
    for (const auto group : {title::dateLettering(), title::creditsLettering()})
        for (const auto& glyph : group)
            for (const auto& p : glyph.points()) {
                EXPECT_EQ(bench.pixelAt(p.x, p.y), 15) << glyph.name << " at " << p.x << "," << p.y;
                ++points;
            }
    // Guards against a shortened or empty table, which the loops would pass without complaint.
    EXPECT_EQ(points, 241 + 479);
}

TEST(Lettering, LabWorkLetteringIsWrittenInTheCurrentColour) {
    TitleBench bench;
    // Differs from the white set by the bench, so lettering drawn in a fixed 15 would fail.
    bench.display().setColors(12, 0);
    title::drawLabWorkLettering(bench.display());
    int points = 0;
    for (const auto& glyph : title::labWorkLettering())
        for (const auto& p : glyph.points()) {
            EXPECT_EQ(bench.pixelAt(p.x, p.y), 12) << glyph.name;
            ++points;
        }
    EXPECT_EQ(points, 287);
    // The capital Л begins with its foot.
    EXPECT_EQ(bench.pixelAt(70, 96), 12);
}

TEST(Lettering, PlottedPointByPoint) {
    TitleBench bench;
    // Setting up the bench may already have moved the clock, so only the difference across the
    // drawing counts.
    const auto before = bench.machine->clock.nowNs();
    title::drawLabWorkLettering(bench.display());
    // One plotCall for each of the 287 points, compared exactly: a skipped point or any extra
    // charged work changes the sum.
    EXPECT_EQ(bench.machine->clock.nowNs() - before, 287 * display::kCosts.plotCall);
}

}  // namespace

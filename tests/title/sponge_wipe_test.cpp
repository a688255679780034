// The sponge's wipe over the credits: what it leaves on the board, where it
// rests, and how long it takes.
#include <gtest/gtest.h>

#include <array>

#include "tests/title/title_bench.h"
#include "title/lettering_points.h"
#include "title/sponge_wipe.h"
#include "title/title_picture.h"

namespace {

using title_testing::PixelRect;
using title_testing::TitleBench;

// The board as the pupil leaves it at the first prompt, the sponge captured.
struct WipeBench : TitleBench {
    WipeBench() {
        title::drawTitlePicture(program);
        const auto& s = title::kSpongeBox;
        display().captureBlock(s.x1, s.y1, s.x2, s.y2, program.state.title.spongeBlock);
    }
    const display::PixelBlock& sponge() const { return program.state.title.spongeBlock; }
};

TEST(SpongeWipe, CapturedSpongeIsTheSpongeWithItsDots) {
    WipeBench bench;
    const auto& block = bench.sponge();
    EXPECT_EQ(block.width(), 47);
    EXPECT_EQ(block.height(), 17);
    const PixelRect r = bench.pixels(title::kSpongeBox);
    for (int y = 0; y < block.height(); ++y)
        for (int x = 0; x < block.width(); ++x) EXPECT_EQ(block.at(x, y), bench.display().pixel(r.left + x, r.top + y));
}

TEST(SpongeWipe, CreditsVanishAndTheDateStays) {
    WipeBench bench;
    title::wipeCredits(bench.program);
    EXPECT_EQ(bench.count(bench.pixels(title::kCreditsBox), 15), 0) << "a credits pixel is still white";
    for (const auto& glyph : title::creditsLettering())
        for (const auto& p : glyph.points()) EXPECT_EQ(bench.pixelAt(p.x, p.y), 8) << glyph.name;
    for (const auto& glyph : title::dateLettering())
        for (const auto& p : glyph.points()) EXPECT_EQ(bench.pixelAt(p.x, p.y), 15) << glyph.name;
}

TEST(SpongeWipe, SpongeRestsOnTheLedgeWithTheBlackLineBesideAndUnder) {
    WipeBench bench;
    title::wipeCredits(bench.program);
    const auto& d = bench.display();
    const auto& block = bench.sponge();
    // Upper left corner at (180, 139), one unit higher and 100 to the right.
    const int left = d.mapX(180), top = d.mapY(139);
    for (int y = 0; y < block.height(); ++y)
        for (int x = 0; x < block.width(); ++x)
            ASSERT_EQ(d.pixel(left + x, top + y), block.at(x, y)) << "sponge pixel " << x << "," << y;
    EXPECT_EQ(left + block.width() - 1, d.mapX(206) - 1);
    EXPECT_EQ(top + block.height() - 1, d.mapY(149) - 1);
    // The black line at x 206 (y 139..149) and at y 149 (x 180..206).
    const PixelRect beside{d.mapX(206), d.mapY(139), d.mapX(206), d.mapY(149)};
    const PixelRect under{d.mapX(180), d.mapY(149), d.mapX(206), d.mapY(149)};
    EXPECT_EQ(bench.count(beside, 0), beside.bottom - beside.top + 1);
    EXPECT_EQ(bench.count(under, 0), under.right - under.left + 1);
    // Over the sponge, the pixel row between the last grey trail and the
    // sponge keeps the second row of the sponge from the step before.
    ASSERT_EQ(d.mapY(138) + 1, 242);
    ASSERT_EQ(top, 243);
    for (int x = 0; x < block.width(); ++x) {
        EXPECT_EQ(d.pixel(left + x, 242), block.at(x, 1));
        EXPECT_EQ(d.pixel(left + x, 242), 14);
    }
    EXPECT_EQ(d.pixel(left, d.mapY(138)), 8);
    // The sponge's old place is board again.
    EXPECT_EQ(bench.count(bench.pixels(title::kSpongeBox), 14), 0);
    EXPECT_EQ(bench.program.state.stepValue, 139);
}

// The seven phases, step by step, with only the drawing: the same fills and
// puts as the wipe, without its pauses.
struct Phase {
    int first, last, step;
    // x1, y1, x2, y2 (x, y for the put), each as a pair: a number, and 1
    // when the step value s is added to it
    std::array<int, 8> trail;
    std::array<int, 8> clearing;
    std::array<int, 4> put;
    int pause;
};

constexpr std::array<Phase, 7> kPhases = {{
    {140, 88, -1, {80, 0, 7, 1, 105, 0, 9, 1}, {80, 0, -2, 1, 105, 0, 8, 1}, {80, 0, -2, 1}, 100},
    {80, 180, 1, {0, 1, 86, 0, 1, 1, 96, 0}, {1, 1, 86, 0, 26, 1, 95, 0}, {1, 1, 86, 0}, 50},
    {86, 99, 1, {180, 0, -1, 1, 206, 0, 0, 1}, {180, 0, 1, 1, 206, 0, 11, 1}, {180, 0, 1, 1}, 100},
    {180, 106, -1, {1, 1, 99, 0, 27, 1, 110, 0}, {0, 1, 99, 0, 26, 1, 109, 0}, {0, 1, 99, 0}, 70},
    {99, 114, 1, {106, 0, -1, 1, 132, 0, 0, 1}, {106, 0, 1, 1, 132, 0, 11, 1}, {106, 0, 1, 1}, 100},
    {106, 180, 1, {-1, 1, 114, 0, 25, 1, 125, 0}, {1, 1, 114, 0, 26, 1, 124, 0}, {1, 1, 114, 0}, 50},
    {114, 138, 1, {180, 0, -1, 1, 206, 0, 0, 1}, {180, 0, 1, 1, 206, 0, 11, 1}, {180, 0, 1, 1}, 100},
}};

float coordinate(const int* pair, int s) { return static_cast<float>(pair[0] + (pair[1] ? s : 0)); }

void fillFromTable(display::Display& d, const std::array<int, 8>& box, int s, int colour) {
    d.fillBox(coordinate(&box[0], s), coordinate(&box[2], s), coordinate(&box[4], s), coordinate(&box[6], s), colour);
}

struct Replay {
    int steps = 0;
    std::int64_t pauseCounts = 0;
};

Replay replayWithoutPauses(WipeBench& bench) {
    Replay replay;
    auto& d = bench.display();
    for (std::size_t i = 0; i < kPhases.size(); ++i) {
        const auto& p = kPhases[i];
        for (int s = p.first; p.step > 0 ? s <= p.last : s >= p.last; s += p.step) {
            fillFromTable(d, p.trail, s, 8);
            fillFromTable(d, p.clearing, s, 0);
            d.putBlock(coordinate(&p.put[0], s), coordinate(&p.put[2], s), bench.sponge());
            if (i == 0) d.fillBox(80, static_cast<float>(s + 9), 105, static_cast<float>(s + 9), 8);
            ++replay.steps;
            replay.pauseCounts += p.pause;
        }
    }
    return replay;
}

TEST(SpongeWipe, FollowsThePhaseTableAndItsPauses) {
    WipeBench wiped;
    const auto start = wiped.machine->clock.nowNs();
    title::wipeCredits(wiped.program);
    const auto wipeTime = wiped.machine->clock.nowNs() - start;

    WipeBench replayed;
    const auto replayStart = replayed.machine->clock.nowNs();
    const Replay replay = replayWithoutPauses(replayed);
    const auto drawingTime = replayed.machine->clock.nowNs() - replayStart;

    EXPECT_EQ(replay.steps, 359);
    EXPECT_EQ(replay.pauseCounts, 24'850);
    EXPECT_TRUE(wiped.display().framebuffer() == replayed.display().framebuffer())
        << "the wipe leaves another picture than its phases draw";
    EXPECT_EQ(wipeTime, 24'850 * display::kCosts.busyDelayCount + drawingTime);
}

}  // namespace

// The sponge's wipe over the credits: what it leaves on the board, where it
// rests, and how long it takes.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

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

// The wipe as the pupil sees it at each of its pauses: where the sponge
// stands, and what the board around it shows. The clock tells the watch of
// every pause (each is longer than its sync interval); the pause counter,
// emptied after each, tells how long it was.
class WipeWatch : public display::PacingListener {
public:
    explicit WipeWatch(WipeBench& bench) : bench_(bench), at_(bench.pixels(title::kSpongeBox)) {
        covered_.assign(static_cast<std::size_t>(display::kScreenWidth * display::kScreenHeight), false);
    }

    void virtualTimeAdvanced(std::int64_t) override {
        float& counter = bench_.program.state.pauseCounter;
        if (counter == 0) return;  // a drawing call, no pause
        pauseCounts += static_cast<std::int64_t>(counter) - 1;
        counter = 0;
        findSponge();
        cover(at_);
        if (whiteLeftWhereTheSpongeWas() && firstWhiteLeft < 0) firstWhiteLeft = static_cast<int>(places.size());
    }

    std::vector<PixelRect> places;  // where the whole sponge stood at each pause, starting with its rest
    std::int64_t pauseCounts = 0;
    int lostAt = -1;          // the first pause with no whole sponge near its last place
    int firstWhiteLeft = -1;  // the first pause that left credits white where the sponge had been

    bool covered(int x, int y) const { return covered_[static_cast<std::size_t>(y * display::kScreenWidth + x)]; }

private:
    // The sponge's edge may fall a pixel outside the blacked-out place and
    // show mixed with the board there; inside it the sponge is itself.
    bool spongeAt(int left, int top) const {
        const auto& block = bench_.sponge();
        const auto& d = bench_.display();
        for (int y = 1; y + 1 < block.height(); ++y)
            for (int x = 1; x + 1 < block.width(); ++x)
                if (d.pixel(left + x, top + y) != block.at(x, y)) return false;
        return true;
    }

    // A step moves the sponge a logical unit or two: four pixels at most.
    void findSponge() {
        if (places.empty()) places.push_back(at_);
        for (int dy = -4; dy <= 4; ++dy)
            for (int dx = -4; dx <= 4; ++dx)
                if (spongeAt(at_.left + dx, at_.top + dy)) {
                    at_ = {at_.left + dx, at_.top + dy, at_.right + dx, at_.bottom + dy};
                    places.push_back(at_);
                    return;
                }
        if (lostAt < 0) lostAt = static_cast<int>(places.size());
    }

    void cover(const PixelRect& r) {
        for (int y = r.top; y <= r.bottom; ++y)
            for (int x = r.left; x <= r.right; ++x)
                covered_[static_cast<std::size_t>(y * display::kScreenWidth + x)] = true;
    }

    bool whiteLeftWhereTheSpongeWas() const {
        const PixelRect credits = bench_.pixels(title::kCreditsBox);
        for (int y = credits.top; y <= credits.bottom; ++y)
            for (int x = credits.left; x <= credits.right; ++x)
                if (covered(x, y) && !at_.contains(x, y) && bench_.display().pixel(x, y) == 15) return true;
        return false;
    }

    WipeBench& bench_;
    PixelRect at_;
    std::vector<bool> covered_;
};

struct WatchedWipe {
    WipeBench bench;
    WipeWatch watch{bench};

    WatchedWipe() {
        bench.program.state.pauseCounter = 0;
        bench.machine->clock.setListener(&watch);
        title::wipeCredits(bench.program);
        bench.machine->clock.setListener(nullptr);
    }
};

enum class Move { up, down, left, right, none, diagonal };

void PrintTo(Move move, std::ostream* os) {
    constexpr const char* kNames[] = {"up", "down", "left", "right", "none", "diagonal"};
    *os << kNames[static_cast<int>(move)];
}

Move moveBetween(const PixelRect& from, const PixelRect& to) {
    const int dx = to.left - from.left, dy = to.top - from.top;
    if (dx != 0 && dy != 0) return Move::diagonal;
    if (dx > 0) return Move::right;
    if (dx < 0) return Move::left;
    if (dy > 0) return Move::down;
    if (dy < 0) return Move::up;
    return Move::none;
}

// The board the sponge stays on: (50, 50)-(270, 150), the frame its edge.
constexpr display::Rect kBoard{50, 50, 270, 150};

TEST(SpongeWipe, TheWholeSpongeStaysOnTheBoardAtEveryPause) {
    const WatchedWipe wipe;
    const auto& watch = wipe.watch;
    EXPECT_EQ(watch.lostAt, -1) << "no whole sponge at pause " << watch.lostAt;
    const PixelRect frame = wipe.bench.pixels(kBoard);
    for (std::size_t i = 0; i < watch.places.size(); ++i) {
        const auto& at = watch.places[i];
        EXPECT_TRUE(at.left > frame.left && at.right < frame.right && at.top > frame.top && at.bottom < frame.bottom)
            << "pause " << i << ": the sponge at " << at.left << "," << at.top << " leaves the board";
    }
}

TEST(SpongeWipe, ZigZagsOverTheCreditsTurningAtTheirEdges) {
    const WatchedWipe wipe;
    const auto& places = wipe.watch.places;
    ASSERT_EQ(wipe.watch.lostAt, -1);
    // The straight runs of the sponge, each with where it ends. A turn may
    // cut its corner with a step aslant, or a step back.
    struct Run {
        Move move;
        int steps;
        PixelRect end;
    };
    std::vector<Run> all;
    for (std::size_t i = 1; i < places.size(); ++i) {
        const Move move = moveBetween(places[i - 1], places[i]);
        ASSERT_NE(move, Move::none) << "the sponge stood still at pause " << i;
        if (!all.empty() && all.back().move == move) {
            ++all.back().steps;
            all.back().end = places[i];
        } else {
            all.push_back({move, 1, places[i]});
        }
    }
    std::vector<Move> runs;
    std::vector<PixelRect> turns;
    int cornersCut = 0;
    for (const Run& run : all) {
        if (run.steps == 1 && &run != &all.front() && &run != &all.back()) {
            ++cornersCut;
            continue;
        }
        ASSERT_NE(run.move, Move::diagonal) << "more than one step aslant";
        runs.push_back(run.move);
        turns.push_back(run.end);
    }
    // Up from the ledge, then right, down, left, down, right along the rows
    // of the credits, and down to the ledge.
    ASSERT_EQ(runs,
              (std::vector<Move>{Move::up, Move::right, Move::down, Move::left, Move::down, Move::right, Move::down}));
    EXPECT_LE(cornersCut, 6);
    const PixelRect credits = wipe.bench.pixels(title::kCreditsBox);
    EXPECT_LE(turns[0].top, credits.top) << "up to the credits' top";
    for (const std::size_t right : {1u, 5u}) EXPECT_GE(turns[right].right, credits.right) << "run " << right;
    EXPECT_LT(turns[3].left, (credits.left + credits.right) / 2) << "back over the left half";
    EXPECT_GE(turns[4].bottom, credits.bottom) << "the last row reaches the credits' foot";
    // Down to the ledge, right of where it started.
    EXPECT_GT(turns[6].bottom, credits.bottom);
    EXPECT_GT(turns[6].left, places.front().right);
}

// Where the sponge has been the chalk is gone at once, and at the end the
// whole box of the credits is bare board.
TEST(SpongeWipe, WipesAsItGoesAndLeavesTheCreditsBoxBare) {
    const WatchedWipe wipe;
    const auto& watch = wipe.watch;
    const PixelRect credits = wipe.bench.pixels(title::kCreditsBox);
    EXPECT_EQ(wipe.bench.count(credits, 8), (credits.right - credits.left + 1) * (credits.bottom - credits.top + 1));
    EXPECT_EQ(watch.firstWhiteLeft, -1) << "credits left where the sponge had been, at pause " << watch.firstWhiteLeft;
}

// 359 steps, 24,850 pause counts: the pacing the cost table is tuned to.
TEST(SpongeWipe, TakesItsStepsAndPauses) {
    const WatchedWipe wipe;
    EXPECT_EQ(wipe.watch.places.size(), 1u + 359u);
    EXPECT_EQ(wipe.watch.pauseCounts, 24'850);
}

}  // namespace

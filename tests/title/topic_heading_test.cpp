// The topic heading: its texts and cells, the counter fills that must stay
// inside their letters, and the big fill that must stay inside the frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/cp866.h"
#include "display/font.h"
#include "tests/title/title_bench.h"
#include "title/sponge_wipe.h"
#include "title/title_picture.h"
#include "title/topic_heading.h"

namespace {

using title_testing::PixelRect;
using title_testing::TitleBench;

std::string textAt(const display::Display& d, int row, int column, int length) {
    std::string out;
    for (int c = column; c < column + length; ++c) out += display::cellCodeToUtf8(d.cell(row, c).code);
    return out;
}

PixelRect cellPixels(int row, int column) { return {8 * (column - 1), 14 * (row - 1), 8 * column - 1, 14 * row - 1}; }

// Whether the background pixel (x, y) of a glyph belongs to a region of
// background that the glyph's strokes close in within its cell.
bool enclosedInGlyph(int code, int x, int y) {
    std::vector<bool> seen(display::kGlyphWidth * display::kGlyphHeight, false);
    std::vector<std::pair<int, int>> open{{x, y}};
    seen[static_cast<std::size_t>(y * display::kGlyphWidth + x)] = true;
    while (!open.empty()) {
        const auto [px, py] = open.back();
        open.pop_back();
        if (px == 0 || py == 0 || px == display::kGlyphWidth - 1 || py == display::kGlyphHeight - 1) return false;
        for (const auto& [nx, ny] : {std::pair{px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}}) {
            const auto i = static_cast<std::size_t>(ny * display::kGlyphWidth + nx);
            if (seen[i] || display::glyphPixel(code, nx, ny)) continue;
            seen[i] = true;
            open.push_back({nx, ny});
        }
    }
    return true;
}

TEST(TopicHeading, ThreeLinesInTheirCells) {
    TitleBench bench;
    title::printTopicHeading(bench.display());
    const auto& d = bench.display();
    EXPECT_EQ(textAt(d, 14, 14, 46), "ПО TEМE: \"ОПPEДEЛEНИE КОЭФФEЦИEНTА ПОВEPХНОСT-");
    EXPECT_EQ(textAt(d, 15, 24, 34), "НОГО НАTЯЖEНИЯ ВОДЫ.(МETОДОМ ОTPЫ-");
    EXPECT_EQ(textAt(d, 16, 24, 14), "ВА КАPКАСИКА)\"");
    EXPECT_EQ(textAt(d, 14, 13, 1), " ");
    EXPECT_EQ(textAt(d, 15, 23, 1), " ");
    EXPECT_EQ(textAt(d, 16, 38, 1), " ");
    EXPECT_EQ(d.cell(14, 24).foreground, 15);
    EXPECT_EQ(d.cursorRow(), 17);
    EXPECT_EQ(d.cursorColumn(), 1);
}

// Each counter point, with this screen's font, lands in the letter's cell
// on a background pixel that the letter closes in.
TEST(TopicHeading, EveryCounterPointLiesInsideItsLettersCounter) {
    TitleBench bench;
    title::printTopicHeading(bench.display());
    const auto& d = bench.display();
    for (std::size_t i = 0; i < title::kCounterPoints.size(); ++i) {
        const auto& p = title::kCounterPoints[i];
        SCOPED_TRACE("counter point " + std::to_string(i + 1));
        const int px = d.mapX(p.x), py = d.mapY(p.y);
        const int row = py / display::kGlyphHeight + 1, column = px / display::kGlyphWidth + 1;
        ASSERT_EQ(row, p.row);
        ASSERT_EQ(column, p.column);
        const int code = d.cell(row, column).code;
        ASSERT_EQ(code, static_cast<unsigned char>(p.letter)) << display::cellCodeToUtf8(code);
        const int ox = px % display::kGlyphWidth, oy = py % display::kGlyphHeight;
        EXPECT_FALSE(display::glyphPixel(code, ox, oy)) << "on a stroke at " << ox << "," << oy;
        EXPECT_TRUE(enclosedInGlyph(code, ox, oy)) << "in open background at " << ox << "," << oy;
    }
}

// The board as it stands when the heading is printed.
struct HeadingBench : TitleBench {
    HeadingBench() {
        title::drawTitlePicture(program);
        const auto& s = title::kSpongeBox;
        display().captureBlock(s.x1, s.y1, s.x2, s.y2, program.state.title.spongeBlock);
        title::wipeCredits(program);
        title::drawLabWorkLettering(display());
        title::printTopicHeading(display());
    }
};

TEST(TopicHeading, CounterFillsChangeNothingOutsideTheirCounters) {
    HeadingBench bench;
    auto& d = bench.display();
    int changedInAll = 0;
    for (std::size_t i = 0; i < title::kCounterPoints.size(); ++i) {
        const auto& p = title::kCounterPoints[i];
        SCOPED_TRACE("counter point " + std::to_string(i + 1));
        const auto before = d.framebuffer();
        title::fillLetterCounter(d, p);
        const PixelRect cell = cellPixels(p.row, p.column);
        for (int y = 0; y < display::kScreenHeight; ++y)
            for (int x = 0; x < display::kScreenWidth; ++x) {
                const auto at = static_cast<std::size_t>(y * display::kScreenWidth + x);
                if (before[at] == d.framebuffer()[at]) continue;
                ++changedInAll;
                EXPECT_TRUE(cell.contains(x, y)) << "changed outside the letter at " << x << "," << y;
                EXPECT_EQ(before[at], 0);
                EXPECT_EQ(d.framebuffer()[at], 8);
                // Inside the cell only the counter's pixels change, never the
                // pixels at the cell's edge, which lie in open background.
                EXPECT_FALSE(x == cell.left || x == cell.right || y == cell.top || y == cell.bottom);
            }
        EXPECT_EQ(bench.pixelAt(p.x, p.y), 8) << "the counter is not grey";
    }
    EXPECT_GT(changedInAll, 37 * 4);
}

TEST(TopicHeading, BigFillStaysInsideTheFrameAndTheFrameSinks) {
    HeadingBench bench;
    auto& d = bench.display();
    for (const auto& p : title::kCounterPoints) title::fillLetterCounter(d, p);
    const auto before = d.framebuffer();
    title::greyHeadingBackground(d);
    const auto& f = title::kHeadingFrame;
    const PixelRect frame = bench.pixels({f.x1, f.y1, f.x2, f.y2});
    int changed = 0;
    for (int y = 0; y < display::kScreenHeight; ++y)
        for (int x = 0; x < display::kScreenWidth; ++x) {
            const auto at = static_cast<std::size_t>(y * display::kScreenWidth + x);
            if (before[at] == d.framebuffer()[at]) continue;
            ++changed;
            EXPECT_TRUE(x > frame.left && x < frame.right && y > frame.top && y < frame.bottom)
                << "the fill left the frame at " << x << "," << y;
            EXPECT_EQ(d.framebuffer()[at], 8);
        }
    EXPECT_GT(changed, 46 * 8 * 14 / 2);
    // The frame is board grey again.
    EXPECT_EQ(bench.count({frame.left, frame.top, frame.right, frame.top}, 8), frame.right - frame.left + 1);
    EXPECT_EQ(bench.count({frame.left, frame.bottom, frame.right, frame.bottom}, 8), frame.right - frame.left + 1);
    EXPECT_EQ(bench.count({frame.left, frame.top, frame.left, frame.bottom}, 8), frame.bottom - frame.top + 1);
    EXPECT_EQ(bench.count({frame.right, frame.top, frame.right, frame.bottom}, 8), frame.bottom - frame.top + 1);
}

// The fill passes on only from runs it changed: the pixel column at the left
// edge of the first В of row 16, reachable only through runs that were grey
// already, stays black between the letter's top and bottom bars.
TEST(TopicHeading, BigFillLeavesTheColumnLeftOfTheFirstVeBlack) {
    HeadingBench bench;
    auto& d = bench.display();
    for (const auto& p : title::kCounterPoints) title::fillLetterCounter(d, p);
    title::greyHeadingBackground(d);
    const PixelRect cell = cellPixels(16, 24);
    const int code = d.cell(16, 24).code;
    ASSERT_EQ(display::cellCodeToUtf8(code), "В");
    int black = 0;
    for (int y = 0; y < display::kGlyphHeight; ++y) {
        const bool stemBeside = display::glyphPixel(code, 1, y) && !display::glyphPixel(code, 0, y);
        const int colour = d.pixel(cell.left, cell.top + y);
        EXPECT_EQ(colour, stemBeside ? 0 : (display::glyphPixel(code, 0, y) ? 15 : 8)) << "glyph row " << y;
        black += colour == 0;
    }
    EXPECT_GT(black, 0);

    // The two Ы of row 15 get no counter fill; whatever their glyph closes
    // in stays black. Everything else inside the frame is grey or a letter.
    int enclosedInYeru = 0;
    for (const int column : {42, 56}) {
        const int yeru = d.cell(15, column).code;
        ASSERT_EQ(display::cellCodeToUtf8(yeru), "Ы");
        const PixelRect yeruCell = cellPixels(15, column);
        for (int y = 0; y < display::kGlyphHeight; ++y)
            for (int x = 0; x < display::kGlyphWidth; ++x) {
                if (display::glyphPixel(yeru, x, y) || !enclosedInGlyph(yeru, x, y)) continue;
                EXPECT_EQ(d.pixel(yeruCell.left + x, yeruCell.top + y), 0);
                ++enclosedInYeru;
            }
    }
    const auto& f = title::kHeadingFrame;
    const PixelRect frame = bench.pixels({f.x1, f.y1, f.x2, f.y2});
    EXPECT_EQ(bench.count(frame, 0), black + enclosedInYeru);
}

}  // namespace

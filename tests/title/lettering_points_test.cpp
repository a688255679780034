#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <ostream>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "title/lettering_points.h"

namespace {

using title::LetteringGlyph;
using title::LogicalPoint;

struct Box {
    int x1, y1, x2, y2;
    bool operator==(const Box&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "(" << b.x1 << "," << b.y1 << ")-(" << b.x2 << "," << b.y2 << ")";
}

std::string text(const LogicalPoint& p) { return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")"; }

bool inside(const LogicalPoint& p, const Box& b) { return p.x >= b.x1 && p.x <= b.x2 && p.y >= b.y1 && p.y <= b.y2; }

// The smallest box holding all the points; the points must not be empty.
Box boxOf(std::span<const LogicalPoint> points) {
    Box b{points.front().x, points.front().y, points.front().x, points.front().y};
    for (const LogicalPoint& p : points) {
        b.x1 = std::min<int>(b.x1, p.x);
        b.y1 = std::min<int>(b.y1, p.y);
        b.x2 = std::max<int>(b.x2, p.x);
        b.y2 = std::max<int>(b.y2, p.y);
    }
    return b;
}

std::vector<LogicalPoint> plotsOf(std::span<const LetteringGlyph> glyphs) {
    std::vector<LogicalPoint> all;
    for (const LetteringGlyph& g : glyphs) {
        const std::vector<LogicalPoint> points = g.points();
        all.insert(all.end(), points.begin(), points.end());
    }
    return all;
}

// Plots that put a dot where an earlier plot of the group already put one.
std::size_t repeatedPlots(const std::vector<LogicalPoint>& plots) {
    std::set<std::pair<int, int>> distinct;
    for (const LogicalPoint& p : plots) distinct.insert({p.x, p.y});
    return plots.size() - distinct.size();
}

// Splits UTF-8 text into its characters.
std::vector<std::string> characters(std::string_view text) {
    std::vector<std::string> out;
    for (const char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80 || out.empty()) out.emplace_back();
        out.back() += c;
    }
    return out;
}

// Steps from one dot to the next within a glyph that go to a neighbouring
// dot (or the same one), as a share of all such steps in the group: the
// chalk follows its strokes, so most steps are short.
double shareOfShortSteps(std::span<const LetteringGlyph> glyphs) {
    int steps = 0;
    int shortSteps = 0;
    for (const LetteringGlyph& g : glyphs) {
        const std::vector<LogicalPoint> points = g.points();
        for (std::size_t i = 1; i < points.size(); ++i) {
            const int dx = std::abs(points[i].x - points[i - 1].x);
            const int dy = std::abs(points[i].y - points[i - 1].y);
            ++steps;
            if (dx <= 1 && dy <= 1) ++shortSteps;
        }
    }
    return steps == 0 ? 0.0 : static_cast<double>(shortSteps) / steps;
}

// The places a glyph's loops close in: those a walk in the four directions
// from outside the glyph's box cannot reach without stepping on a dot. The
// chalk's dots touch diagonally, so a loop the hand closes keeps its counter.
std::size_t counterOf(const std::vector<LogicalPoint>& points) {
    const Box b = boxOf(points);
    const int left = b.x1 - 1, top = b.y1 - 1, width = b.x2 - b.x1 + 3, height = b.y2 - b.y1 + 3;
    std::vector<char> state(static_cast<std::size_t>(width * height), 0);  // 1 a dot, 2 reached
    const auto at = [&](int x, int y) -> char& {
        return state[static_cast<std::size_t>((y - top) * width + (x - left))];
    };
    for (const LogicalPoint& p : points) at(p.x, p.y) = 1;
    std::vector<std::pair<int, int>> pending{{left, top}};
    at(left, top) = 2;
    while (!pending.empty()) {
        const auto [x, y] = pending.back();
        pending.pop_back();
        for (const auto& [nx, ny] :
             {std::pair{x + 1, y}, std::pair{x - 1, y}, std::pair{x, y + 1}, std::pair{x, y - 1}}) {
            if (nx < left || ny < top || nx >= left + width || ny >= top + height || at(nx, ny) != 0) continue;
            at(nx, ny) = 2;
            pending.emplace_back(nx, ny);
        }
    }
    return static_cast<std::size_t>(std::count(state.begin(), state.end(), 0));
}

// Where the chalk starts and ends a glyph, and how often it goes over a dot
// it has already put down.
struct StrokeFacts {
    std::string_view name;
    LogicalPoint first, last;
    std::size_t repeats;
};

void expectStrokes(const LetteringGlyph& glyph, const StrokeFacts& facts) {
    SCOPED_TRACE(std::string(facts.name));
    EXPECT_EQ(glyph.name, facts.name);
    const std::vector<LogicalPoint> points = glyph.points();
    ASSERT_FALSE(points.empty());
    EXPECT_EQ(text(points.front()), text(facts.first));
    EXPECT_EQ(text(points.back()), text(facts.last));
    EXPECT_EQ(repeatedPlots(points), facts.repeats);
}

// Glyphs come in reading order along a line: each starts right of the last.
void expectLeftToRight(std::span<const LetteringGlyph> glyphs) {
    for (std::size_t i = 1; i < glyphs.size(); ++i) {
        SCOPED_TRACE("glyph " + std::to_string(i) + " \"" + std::string(glyphs[i].name) + "\"");
        EXPECT_GT(boxOf(glyphs[i].points()).x1, boxOf(glyphs[i - 1].points()).x2);
    }
}

// ---- the date in chalk: "19 мая" over "1994 года." -------------------------

constexpr Box kDateBox{119, 57, 187, 78};
constexpr Box kCreditsBox{80, 87, 205, 123};

TEST(DateLettering, GroupHasItsPlotsBoxAndRepeats) {
    const std::vector<LogicalPoint> plots = plotsOf(title::dateLettering());
    EXPECT_EQ(plots.size(), 241u);
    ASSERT_FALSE(plots.empty());
    EXPECT_EQ(boxOf(plots), kDateBox);
    EXPECT_EQ(repeatedPlots(plots), 4u);
}

TEST(DateLettering, FirstOneStartsAtTheFlagAndEndsAtTheFoot) {
    ASSERT_FALSE(title::dateLettering().empty());
    expectStrokes(title::dateLettering().front(), {"1", {130, 59}, {129, 66}, 1});
}

TEST(DateLettering, StaysAboveTheCreditsBlockAndClearOfIt) {
    for (const LetteringGlyph& g : title::dateLettering()) {
        for (const LogicalPoint& p : g.points()) {
            SCOPED_TRACE(std::string(g.name));
            EXPECT_LT(p.y, 79) << text(p);
            EXPECT_FALSE(inside(p, kCreditsBox)) << text(p);
        }
    }
}

TEST(DateLettering, LinesReadLeftToRight) {
    const std::span<const LetteringGlyph> date = title::dateLettering();
    ASSERT_EQ(date.size(), 14u);  // "19 мая", then "1994 года."
    expectLeftToRight(date.first(5));
    expectLeftToRight(date.subspan(5));
}

// ---- the credits block --------------------------------------------------------

struct CreditsWord {
    std::string_view letters;
    int startX;      // where the word's capital begins
    int capitalTop;  // the capital's highest row
    int smallTop;    // the small letters' highest row
};

struct CreditsLineFacts {
    Box box;
    std::size_t plots;
    std::vector<CreditsWord> words;
};

const std::vector<CreditsLineFacts>& creditsFacts() {
    static const std::vector<CreditsLineFacts> facts = {
        {{80, 87, 126, 95}, 97, {{"Физика", 80, 87, 91}}},
        {{100, 101, 192, 108}, 178, {{"Средняя", 100, 101, 104}, {"Школа", 157, 101, 103}}},
        {{100, 115, 205, 123}, 204, {{"Кружок", 100, 115, 118}, {"Физики", 167, 116, 118}}},
    };
    return facts;
}

TEST(CreditsLettering, LinesMakeUpTheWholeBlockInOrder) {
    const std::span<const LetteringGlyph> all = title::creditsLettering();
    std::size_t next = 0;
    for (int line = 1; line <= 3; ++line) {
        SCOPED_TRACE("line " + std::to_string(line));
        const std::span<const LetteringGlyph> glyphs = title::creditsLine(line);
        ASSERT_FALSE(glyphs.empty());
        ASSERT_LE(next + glyphs.size(), all.size());
        EXPECT_EQ(glyphs.data(), all.data() + next);
        const std::string prefix = "line " + std::to_string(line) + ": ";
        for (const LetteringGlyph& g : glyphs) EXPECT_TRUE(g.name.starts_with(prefix)) << g.name;
        next += glyphs.size();
    }
    EXPECT_EQ(next, all.size());
    EXPECT_TRUE(title::creditsLine(0).empty());
    EXPECT_TRUE(title::creditsLine(4).empty());
}

TEST(CreditsLettering, EachLineHasItsBoxAndPlotCount) {
    for (int line = 1; line <= 3; ++line) {
        SCOPED_TRACE("line " + std::to_string(line));
        const CreditsLineFacts& facts = creditsFacts()[static_cast<std::size_t>(line - 1)];
        const std::vector<LogicalPoint> plots = plotsOf(title::creditsLine(line));
        EXPECT_EQ(plots.size(), facts.plots);
        ASSERT_FALSE(plots.empty());
        EXPECT_EQ(boxOf(plots), facts.box);
        // Every dot lies in its own line's box, where the sponge wipes.
        for (const LogicalPoint& p : plots) EXPECT_TRUE(inside(p, facts.box)) << text(p);
    }
}

TEST(CreditsLettering, GroupHasItsPlotsBoxAndRepeats) {
    const std::vector<LogicalPoint> plots = plotsOf(title::creditsLettering());
    EXPECT_EQ(plots.size(), 479u);
    ASSERT_FALSE(plots.empty());
    EXPECT_EQ(boxOf(plots), kCreditsBox);
    EXPECT_EQ(repeatedPlots(plots), 6u);
}

TEST(CreditsLettering, WordsAreSpelledSizedAndPlaced) {
    for (int line = 1; line <= 3; ++line) {
        SCOPED_TRACE("line " + std::to_string(line));
        const CreditsLineFacts& facts = creditsFacts()[static_cast<std::size_t>(line - 1)];
        const std::span<const LetteringGlyph> glyphs = title::creditsLine(line);
        const std::string prefix = "line " + std::to_string(line) + ": ";
        std::size_t index = 0;
        for (const CreditsWord& word : facts.words) {
            const std::vector<std::string> letters = characters(word.letters);
            ASSERT_LE(index + letters.size(), glyphs.size());
            for (std::size_t i = 0; i < letters.size(); ++i, ++index) {
                const LetteringGlyph& g = glyphs[index];
                SCOPED_TRACE(std::string(g.name));
                EXPECT_EQ(g.name, prefix + letters[i]);
                const std::vector<LogicalPoint> points = g.points();
                ASSERT_FALSE(points.empty());
                const Box b = boxOf(points);
                // Capitals and small letters all stand on the line's lowest row.
                EXPECT_EQ(b.y2, facts.box.y2);
                if (i == 0) {
                    EXPECT_EQ(b.x1, word.startX);
                    EXPECT_EQ(b.y1, word.capitalTop);
                } else {
                    EXPECT_EQ(b.y1, word.smallTop);
                }
            }
        }
        EXPECT_EQ(index, glyphs.size());
        expectLeftToRight(glyphs);
    }
}

// ---- the lab-work line: "Лабораторная работа." --------------------------------

TEST(LabWorkLettering, GroupHasItsPlotsBoxAndRepeats) {
    const std::vector<LogicalPoint> plots = plotsOf(title::labWorkLettering());
    EXPECT_EQ(plots.size(), 287u);
    ASSERT_FALSE(plots.empty());
    EXPECT_EQ(boxOf(plots), (Box{70, 90, 227, 96}));
    EXPECT_EQ(repeatedPlots(plots), 6u);
}

TEST(LabWorkLettering, CapitalElStartsAtItsFootAndEndsDownItsRightLeg) {
    ASSERT_FALSE(title::labWorkLettering().empty());
    expectStrokes(title::labWorkLettering().front(), {"Л", {70, 96}, {76, 96}, 0});
}

TEST(LabWorkLettering, ReadsLeftToRight) { expectLeftToRight(title::labWorkLettering()); }

// ---- all three groups -----------------------------------------------------------

// The board, (50, 50)-(270, 150), its frame the edge: the chalk stays inside.
constexpr Box kBoardInside{51, 51, 269, 149};

struct Group {
    const char* name;
    std::span<const LetteringGlyph> glyphs;
};

std::vector<Group> allGroups() {
    return {{"date", title::dateLettering()},
            {"credits", title::creditsLettering()},
            {"lab work", title::labWorkLettering()}};
}

TEST(Lettering, EveryDotIsOnTheBoard) {
    for (const Group& group : allGroups())
        for (const LetteringGlyph& g : group.glyphs)
            for (const LogicalPoint& p : g.points())
                EXPECT_TRUE(inside(p, kBoardInside)) << group.name << " " << g.name << " " << text(p);
}

// Each glyph is written once where it stands: no dot of one glyph is a dot
// of another in the same group.
TEST(Lettering, NoTwoGlyphsShareADot) {
    for (const Group& group : allGroups()) {
        std::size_t withinGlyphs = 0;
        for (const LetteringGlyph& g : group.glyphs) withinGlyphs += repeatedPlots(g.points());
        EXPECT_EQ(repeatedPlots(plotsOf(group.glyphs)), withinGlyphs) << group.name;
    }
}

// The letters and digits that close a loop keep a counter inside it; the
// strokes of the others enclose nothing.
TEST(Lettering, LoopsCloseWhereTheLetterHasOne) {
    const std::set<std::string_view> closed = {"9", "4", "а", "о", "р", "д", "я"};
    const std::set<std::string_view> open = {"1", "м", "г", "т", "н", "Л", "full stop"};
    std::size_t checked = 0;
    for (const Group& group : {allGroups()[0], allGroups()[2]})
        for (const LetteringGlyph& g : group.glyphs) {
            const std::size_t counter = counterOf(g.points());
            if (closed.contains(g.name)) {
                EXPECT_GT(counter, 0u) << group.name << " " << g.name;
                ++checked;
            } else if (open.contains(g.name)) {
                EXPECT_EQ(counter, 0u) << group.name << " " << g.name;
                ++checked;
            }
        }
    EXPECT_EQ(checked, 14u + 19u - 2u) << "every glyph but the two б";
}

// A line of chalk stands on one row: the date's two lines and the lab-work line.
TEST(Lettering, EachLineStandsOnOneRow) {
    const std::span<const LetteringGlyph> date = title::dateLettering();
    const std::vector<std::pair<const char*, std::span<const LetteringGlyph>>> lines = {{"19 мая", date.first(5)},
                                                                                        {"1994 года.", date.subspan(5)},
                                                                                        {"Лабораторная работа.",
                                                                                         title::labWorkLettering()}};
    for (const auto& [name, glyphs] : lines) {
        ASSERT_FALSE(glyphs.empty());
        const int foot = boxOf(glyphs.front().points()).y2;
        for (const LetteringGlyph& g : glyphs) EXPECT_EQ(boxOf(g.points()).y2, foot) << name << " " << g.name;
    }
}

TEST(Lettering, DotsFollowTheStrokes) {
    EXPECT_GE(shareOfShortSteps(title::dateLettering()), 0.75);
    EXPECT_GE(shareOfShortSteps(title::creditsLettering()), 0.75);
    EXPECT_GE(shareOfShortSteps(title::labWorkLettering()), 0.75);
}

}  // namespace

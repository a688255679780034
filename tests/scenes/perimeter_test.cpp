// The last picture: the frame as the triangle ABC and its perimeter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "tests/scenes/scene_runs.h"
#include "tests/support/shared_run.h"

using display::ExitStatus;

namespace {

using namespace scene_tests;

constexpr int kBlack = 0, kBrown = 6, kWhite = 15;
constexpr int kCellWidth = 8, kCellHeight = 14;

class PerimeterPicture : public testing_support::SharedRun<PerimeterPicture> {
public:
    static ScriptRun makeRun() { return runToPicture(7); }

protected:
    static const display::Display& screen() { return shared().display(); }
};

TEST_F(PerimeterPicture, HeadingFormulaLabelAndPrompt) {
    ASSERT_EQ(shared().exitStatus, ExitStatus::keysRanOut);
    EXPECT_EQ(shared().textAt(1, 5, 35), "Определение L (Периметра каркасика)");
    EXPECT_EQ(shared().textAt(7, 50, 10), "L=AB+BC+AC");
    EXPECT_EQ(shared().textAt(10, 40, 17), "<────────Каркасик");
    EXPECT_EQ(shared().textAt(20, 10, 14), "Нажмите пробел");
}

// The heading's underline: its row, first and last pixel.
struct Underline {
    int row = -1, left = 0, right = -1;
};

Underline underlineOf(const display::Display& d) {
    Underline u;
    int most = 0;
    for (int y = kCellHeight; y < 2 * kCellHeight; ++y)
        if (const int n = pixelsOf(d, 0, y, display::kScreenWidth - 1, y, kWhite); n > most) u.row = y, most = n;
    if (u.row < 0) return u;
    while (u.left < display::kScreenWidth && d.pixel(u.left, u.row) != kWhite) ++u.left;
    u.right = u.left;
    while (u.right + 1 < display::kScreenWidth && d.pixel(u.right + 1, u.row) == kWhite) ++u.right;
    EXPECT_EQ(u.right - u.left + 1, most) << "one unbroken line";
    return u;
}

// The heading's underline starts where the other pictures' underlines start
// and, longer than theirs, runs under the whole heading and on less than two
// cells past it.
TEST_F(PerimeterPicture, TheUnderlineSpansTheHeading) {
    const Underline u = underlineOf(screen());
    ASSERT_GE(u.row, 0);
    const auto stand = runToPicture(1);
    const Underline other = underlineOf(stand.display());
    EXPECT_EQ(u.row, other.row);
    EXPECT_EQ(u.left, other.left);
    EXPECT_GT(u.right, other.right);
    const int left = u.left, right = u.right;
    int firstColumn = 0, lastColumn = 0;  // of the heading's characters
    for (int column = 1; column <= display::kTextColumns; ++column)
        if (shared().textAt(1, column, 1) != " ") {
            if (firstColumn == 0) firstColumn = column;
            lastColumn = column;
        }
    const int textLeft = (firstColumn - 1) * kCellWidth, textRight = lastColumn * kCellWidth - 1;
    EXPECT_LE(left, textLeft);
    EXPECT_GE(right, textRight);
    EXPECT_LT(right, textRight + 2 * kCellWidth);
}

struct Point {
    int x, y;
};

// The triangle's corners: its leftmost brown pixel, and the right end of its
// highest and of its lowest row.
struct Triangle {
    Point a, b, c;
};

Triangle triangleOn(const display::Display& d) {
    Triangle t{{display::kScreenWidth, 0}, {0, display::kScreenHeight}, {0, -1}};
    for (int y = 0; y < display::kScreenHeight; ++y)
        for (int x = 0; x < display::kScreenWidth; ++x) {
            if (d.pixel(x, y) != kBrown) continue;
            if (x < t.a.x) t.a = {x, y};
            if (y < t.b.y || (y == t.b.y && x > t.b.x)) t.b = {x, y};
            if (y > t.c.y || (y == t.c.y && x > t.c.x)) t.c = {x, y};
        }
    return t;
}

bool brownNear(const display::Display& d, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (d.pixel(x + dx, y + dy) == kBrown) return true;
    return false;
}

// The number of pixels a straight line between two points covers.
int lineLength(Point p, Point q) { return std::max(std::abs(q.x - p.x), std::abs(q.y - p.y)) + 1; }

// Three straight brown sides join the three corners, and nothing else is
// brown; the earlier scenes' objects are gone.
TEST_F(PerimeterPicture, ThreeStraightSidesJoinTheCorners) {
    const auto& d = screen();
    const Triangle t = triangleOn(d);
    for (const auto& [p, q] : {std::pair{t.a, t.b}, std::pair{t.b, t.c}, std::pair{t.c, t.a}})
        for (int i = 0; i <= 100; ++i) {
            const int x = static_cast<int>(std::lround(p.x + (q.x - p.x) * i / 100.0));
            const int y = static_cast<int>(std::lround(p.y + (q.y - p.y) * i / 100.0));
            EXPECT_TRUE(brownNear(d, x, y)) << "no side at " << x << "," << y;
        }
    const int sides = lineLength(t.a, t.b) + lineLength(t.b, t.c) + lineLength(t.c, t.a);
    const int brown = pixelsOf(d, 0, 0, display::kScreenWidth - 1, display::kScreenHeight - 1, kBrown);
    EXPECT_GE(brown, sides - 3) << "the corners are shared";
    EXPECT_LE(brown, sides);
    for (const int c : {1, 7, 8, 9, 11}) EXPECT_EQ(pixelsOf(d, 0, 0, 639, 349, c), 0) << "colour " << c;
}

// The one cell holding `letter` with blanks on both sides.
std::optional<std::pair<int, int>> letterCell(const ScriptRun& run, const std::string& letter) {
    std::optional<std::pair<int, int>> found;
    for (int row = 1; row <= display::kTextRows; ++row)
        for (int column = 2; column < display::kTextColumns; ++column)
            if (run.textAt(row, column - 1, 3) == " " + letter + " ") {
                if (found) return std::nullopt;
                found = {row, column};
            }
    return found;
}

// Each corner's letter stands by it, outside the triangle.
TEST_F(PerimeterPicture, EachCornerHasItsLetterOutside) {
    const Triangle t = triangleOn(screen());
    const double cx = (t.a.x + t.b.x + t.c.x) / 3.0, cy = (t.a.y + t.b.y + t.c.y) / 3.0;
    for (const auto& [letter, corner] : {std::pair{"A", t.a}, std::pair{"B", t.b}, std::pair{"C", t.c}}) {
        const auto cell = letterCell(shared(), letter);
        ASSERT_TRUE(cell) << "one " << letter << " alone";
        const int left = (cell->second - 1) * kCellWidth, top = (cell->first - 1) * kCellHeight;
        const int dx = std::max({left - corner.x, 0, corner.x - (left + kCellWidth - 1)});
        const int dy = std::max({top - corner.y, 0, corner.y - (top + kCellHeight - 1)});
        EXPECT_LE(std::max(dx, dy), 2 * kCellWidth) << letter << " is far from its corner";
        const double lx = left + kCellWidth / 2.0, ly = top + kCellHeight / 2.0;
        EXPECT_GT(std::hypot(lx - cx, ly - cy), std::hypot(corner.x - cx, corner.y - cy)) << letter << " inside";
        EXPECT_EQ(pixelsOf(screen(), left, top, left + kCellWidth - 1, top + kCellHeight - 1, kBrown), 0)
            << letter << " on a side";
    }
}

}  // namespace

// A point that lands on nothing reaches for the nearest place that means
// something, measured as the picture is shown: over a small layout of named
// places, each case a point, the size a picture pixel is shown at and the
// reach.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/pointing.h"

namespace {

using app::PicturePoint;
using app::ShownPixel;

// A place: text rows and columns (inclusive) that type one key.
struct Place {
    int firstRow, lastRow, firstColumn, lastColumn;
    const char* key;
};

// Two places on one row with a gap of two columns (columns 31 and 32), a
// third two rows below the first (row 11 between), and a cell at the
// picture's corner.
const std::vector<Place> kPlaces = {
    {10, 10, 20, 30, "A"},
    {10, 10, 33, 40, "B"},
    {12, 12, 20, 30, "C"},
    {25, 25, 80, 80, "Z"},
};

std::vector<std::string> keysAt(int row, int column) {
    for (const auto& place : kPlaces)
        if (row >= place.firstRow && row <= place.lastRow && column >= place.firstColumn && column <= place.lastColumn)
            return {place.key};
    return {};
}

// The picture pixel at the left or top edge of a text column or row.
constexpr double columnX(double column) { return (column - 1) * 8; }
constexpr double rowY(double row) { return (row - 1) * 14; }

const ShownPixel kSquare{1, 1};
// A 640 × 350 picture shown 4:3 at 390 CSS px wide: a pixel 0.61 wide and 0.84 high.
const ShownPixel kPhone{390.0 / 640, 292.5 / 350};

struct ReachCase {
    const char* name;
    PicturePoint point;
    ShownPixel pixel;
    double reach;
    std::string keys;  // empty: nothing
};

const std::vector<ReachCase> kCases = {
    {"on_a_place", {columnX(25) + 3, rowY(10) + 7}, kSquare, 26, "A"},
    {"on_a_place_without_reach", {columnX(35), rowY(10) + 1}, kSquare, 0, "B"},
    {"just_above_a_place", {columnX(25), rowY(10) - 5}, kSquare, 26, "A"},
    {"beyond_the_reach", {columnX(25), rowY(10) - 27}, kSquare, 26, ""},
    {"reach_ends_at_its_length", {columnX(25), rowY(10) - 26}, kSquare, 26, "A"},
    {"in_the_gap_nearer_the_left", {columnX(31) + 5, rowY(10) + 7}, kSquare, 26, "A"},
    {"in_the_gap_nearer_the_right", {columnX(32) + 3, rowY(10) + 7}, kSquare, 26, "B"},
    {"in_the_gap_halfway", {columnX(32), rowY(10) + 7}, kSquare, 26, ""},
    {"in_the_gap_almost_halfway", {columnX(32) - 0.4, rowY(10) + 7}, kSquare, 26, ""},
    {"between_rows_halfway", {columnX(25), rowY(11) + 7}, kSquare, 26, ""},
    {"between_rows_nearer_the_lower", {columnX(25), rowY(11) + 9}, kSquare, 26, "C"},
    {"corner_between_three_nearest_one", {columnX(31) + 1, rowY(11) + 1}, kSquare, 26, "A"},
    {"off_the_picture_reaches_its_edge", {columnX(81) + 5, rowY(25) + 7}, kSquare, 26, "Z"},
    {"off_the_picture_beyond_the_reach", {columnX(81) + 40, rowY(25) + 7}, kSquare, 26, ""},
    // 30 pixels above A is out of a 26 reach where pixels are square; shown
    // on a phone they are 0.84 high, 25 CSS px, in reach.
    {"reach_measured_as_shown", {columnX(25), rowY(10) - 30}, kPhone, 26, "A"},
    // Halfway stays halfway however wide a pixel is shown.
    {"gap_halfway_on_a_phone", {columnX(32), rowY(10) + 7}, kPhone, 26, ""},
    // Two pixels left of halfway on a phone: 2.4 CSS px nearer A.
    {"gap_two_pixels_left_on_a_phone", {columnX(32) - 2, rowY(10) + 7}, kPhone, 26, "A"},
    {"no_size_no_keys", {columnX(25), rowY(10) - 5}, {0, 1}, 26, ""},
    {"negative_reach_no_keys", {columnX(25), rowY(10) - 5}, kSquare, -1, ""},
};

class FingertipReach : public testing::TestWithParam<ReachCase> {};

TEST_P(FingertipReach, TypesTheNearestPlacesKeysOrNothing) {
    const auto& c = GetParam();
    const auto keys = app::nearestKeys(keysAt, c.point, c.pixel, c.reach);
    EXPECT_EQ(keys, c.keys.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.keys});
}

INSTANTIATE_TEST_SUITE_P(Points, FingertipReach, testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

// Cells of one place are equally near but type the same keys: the place wins.
TEST(FingertipReachOnePlace, AboveTheMiddleOfAPlaceTypesIt) {
    const auto keys = app::nearestKeys(keysAt, {columnX(36) + 4, rowY(10) - 10}, kSquare, 26);
    EXPECT_EQ(keys, std::vector<std::string>{"B"});
}

}  // namespace

// Which screen a point falls on is told from the display and the state:
// - the menu: text mode with the menu's frame on the screen; its items move
//   the highlight (menuHighlight) there and start it;
// - the table: text mode with the button's words on the screen; the status
//   line then tells whether a range question is asked, the result waits for
//   the space bar, or the editor runs (the cells and the button);
// - every other screen that waits (the title, the topic, the text
//   description, the seven pictures) waits for the space bar, and a point
//   anywhere is the space bar.
// - a point off every such place reaches for the nearest one, as far as a
//   fingertip covers: the distance is measured as the picture is shown,
//   from the point to the nearest edge of each cell that has keys.
#include "app/pointing.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/main_menu.h"
#include "table/table_pointing.h"

namespace app {

namespace {

constexpr int kRows = 25;
constexpr int kColumns = 80;
constexpr double kCellWidth = 8;    // picture pixels
constexpr double kCellHeight = 14;  // picture pixels

// The distance, as shown, from a point to the nearest pixel of a text cell.
double shownDistance(PicturePoint point, ShownPixel pixel, int row, int column) {
    const double left = (column - 1) * kCellWidth, top = (row - 1) * kCellHeight;
    const double dx = std::max({left - point.x, 0.0, point.x - (left + kCellWidth)});
    const double dy = std::max({top - point.y, 0.0, point.y - (top + kCellHeight)});
    return std::hypot(dx * pixel.width, dy * pixel.height);
}

int cellIndexOf(double coordinate, double size, int count) {
    return std::clamp(static_cast<int>(std::floor(coordinate / size)) + 1, 1, count);
}

struct Reached {
    double distance;
    std::vector<std::string> keys;
};

}  // namespace

std::vector<std::string> nearestKeys(const KeysAtCell& keysAt, PicturePoint point, ShownPixel pixel, double reach) {
    if (!(pixel.width > 0 && pixel.height > 0 && reach >= 0)) return {};
    const bool onPicture =
        point.x >= 0 && point.y >= 0 && point.x < kColumns * kCellWidth && point.y < kRows * kCellHeight;
    if (onPicture) {
        auto under = keysAt(cellIndexOf(point.y, kCellHeight, kRows), cellIndexOf(point.x, kCellWidth, kColumns));
        if (!under.empty()) return under;
    }
    // The cells a fingertip could reach, then the nearest of them and any as near.
    const double reachX = reach / pixel.width, reachY = reach / pixel.height;
    const int firstRow = cellIndexOf(point.y - reachY, kCellHeight, kRows);
    const int lastRow = cellIndexOf(point.y + reachY, kCellHeight, kRows);
    const int firstColumn = cellIndexOf(point.x - reachX, kCellWidth, kColumns);
    const int lastColumn = cellIndexOf(point.x + reachX, kCellWidth, kColumns);
    std::vector<Reached> reached;
    for (int row = firstRow; row <= lastRow; ++row)
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const double distance = shownDistance(point, pixel, row, column);
            if (distance > reach) continue;
            if (auto keys = keysAt(row, column); !keys.empty()) reached.push_back({distance, std::move(keys)});
        }
    if (reached.empty()) return {};
    const auto nearest = std::min_element(reached.begin(), reached.end(),
                                          [](const Reached& a, const Reached& b) { return a.distance < b.distance; });
    for (const auto& other : reached)
        if (other.distance < nearest->distance + kEquallyNear && other.keys != nearest->keys) return {};
    return nearest->keys;
}

std::vector<std::string> keysForPoint(const context::Program& program, int row, int column) {
    if (row < 1 || row > 25 || column < 1 || column > 80) return {};
    if (auto keys = menuKeysForPoint(program, row, column)) return *keys;
    if (auto keys = table::tableKeysForPoint(program, row, column)) return *keys;
    return {" "};
}

}  // namespace app

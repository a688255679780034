/*
 * Scripted runs are steered to a chosen picture of the description, and the shots they leave
 * behind are found by counting keys. Shot numbers start at 1 and follow the keys delivered, so the
 * script builder and the shot arithmetic must agree on the same key sequence. The pixel helpers
 * then count or compare colours on a finished screen.
 */
#include "tests/scenes/scene_runs.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "tests/support/headless_run.h"

namespace scene_tests {

using testing_support::kPastTitle;

// Picture 1 needs no space bar and picture 7 needs six; `picture` must be at least 1, since 0
// would wrap to a huge string length.
ScriptRun runToPicture(int picture) {
    return testing_support::runScript(kPastTitle + kIntoDescription +
                                      std::string(static_cast<std::size_t>(picture - 1), ' '));
}

int keyCount(std::string_view script) { return static_cast<int>(testing_support::keysOf(script).size()); }

// With n title keys and none before, picture 3 is shot n + 2 + 3.
int pictureShot(int picture, int keysBefore) {
    // One shot for each key delivered: the title's keys, the keys before,
    // Down and Enter in the menu, then one space bar at each picture.
    return keyCount(kPastTitle) + keysBefore + keyCount(kIntoDescription) + picture;
}

std::string shotPath(const std::string& dir, int shot) {
    char name[16];
    std::snprintf(name, sizeof name, "/%04d.png", shot);
    return dir + name;
}

std::vector<ShotTime> readShotIndex(const std::string& dir) {
    std::istringstream in(readFile(dir + "/index.tsv"));
    std::string header;
    // The header must go first, or the numeric reads below would fail at once and leave the list
    // empty.
    std::getline(in, header);
    std::vector<ShotTime> shots;
    ShotTime t;
    while (in >> t.shot >> t.virtualMs >> t.mode) shots.push_back(t);
    return shots;
}

int pixelsNotOf(const display::Display& d, int x1, int y1, int x2, int y2, int c) {
    int count = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (d.pixel(x, y) != c) ++count;
    return count;
}

int pixelsOf(const display::Display& d, int x1, int y1, int x2, int y2, int c) {
    // Both edges count, so columns 256..367 by rows 308..321 hold 112 * 14 = 1568 pixels.
    return (x2 - x1 + 1) * (y2 - y1 + 1) - pixelsNotOf(d, x1, y1, x2, y2, c);
}

Printed printedAlone(int row, int column, std::string_view cp866, int colour) {
    Printed p;
    auto& d = p.machine->display;
    d.setGraphicsMode();
    d.setColors(colour, 0);
    d.moveCursor(row, column);
    d.printText(cp866);
    return p;
}

::testing::AssertionResult sameArea(const display::Display& actual, int ax, int ay, const display::Display& expected,
                                    int ex, int ey, int w, int h) {
    // Stops at the first difference, row by row; an empty area counts as equal.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (actual.pixel(ax + x, ay + y) != expected.pixel(ex + x, ey + y))
                return ::testing::AssertionFailure()
                       << "pixel (" << ax + x << ", " << ay + y << ") is " << int(actual.pixel(ax + x, ay + y))
                       << ", expected " << int(expected.pixel(ex + x, ey + y));
    return ::testing::AssertionSuccess();
}

}  // namespace scene_tests

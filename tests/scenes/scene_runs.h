// Whole-program runs into the graphic description, and small pixel helpers
// for looking at its pictures.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "display/machine.h"
#include "program/program.h"
#include "tests/support/headless_run.h"

namespace scene_tests {

using testing_support::ScriptRun;

inline constexpr int kPictures = 7;

// From the menu into the graphic description.
inline const std::string kIntoDescription = "{Down}{Enter}";
// The whole description: one space bar for each picture.
inline const std::string kWholeDescription = kIntoDescription + std::string(kPictures, ' ');

// A run that stops waiting at picture `picture` (1 to 7), which is then on
// the screen.
ScriptRun runToPicture(int picture);

// The number of the shot taken at picture `picture` of a run whose script is
// kPastTitle followed by `keysBefore` keys and then the description's keys.
int pictureShot(int picture, int keysBefore = 0);
int keyCount(std::string_view script);

std::string shotPath(const std::string& dir, int shot);
using testing_support::readFile;

struct ShotTime {
    int shot;
    double virtualMs;
    std::string mode;
};
std::vector<ShotTime> readShotIndex(const std::string& dir);

// Pixels of a rectangle, edges included, that are not of colour `c`.
int pixelsNotOf(const display::Display& d, int x1, int y1, int x2, int y2, int c);
int pixelsOf(const display::Display& d, int x1, int y1, int x2, int y2, int c);

// The pixels of `text` printed in `colour` at the cell (row, column) of an
// otherwise black screen: what a label must look like.
struct Printed {
    std::unique_ptr<display::Machine> machine = std::make_unique<display::Machine>();
    const display::Display& display() const { return machine->display; }
};
Printed printedAlone(int row, int column, std::string_view cp866, int colour);

// True when the rectangle of `actual` with its top left at (ax, ay) equals
// the one of `expected` at (ex, ey), width w and height h.
::testing::AssertionResult sameArea(const display::Display& actual, int ax, int ay, const display::Display& expected,
                                    int ex, int ey, int w, int h);

// A machine of its own for running a scene directly: graphics mode, the
// ruler's colour set as on entry, and a space bar for every poll of an empty
// queue (counted).
class SpaceBars : public display::KeySource {
public:
    void keyboardIdle(display::Keyboard& keyboard) override {
        ++polls;
        keyboard.press(" ");
    }
    int polls = 0;
};

struct SceneMachine {
    display::Machine machine;
    context::Program program{machine};
    SpaceBars spaces;

    SceneMachine() {
        machine.keyboard.setSource(&spaces);
        machine.display.setGraphicsMode();
        program.state.scenes.rulerColour = 11;
    }
};

}  // namespace scene_tests

// What a click or tap on the picture types: the keys a pupil would type for
// the same intent, decided from the screen the program shows and its state.
// Pointing only types keys into the keyboard queue; the program's own checks
// see them as any other keys.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/screen_now.h"
#include "program/program.h"

namespace app {

// The keys (key texts as the keyboard queue takes them) that a point on the
// text cell at `row` (1 to 25) and `column` (1 to 80) stands for; none for a
// point that means nothing there. Read while the program waits for a key.
std::vector<std::string> keysForPoint(const context::Program& program, int row, int column);

// A point on the picture in its own pixels (x from 0 to 640, y from 0 to
// 350, fractions kept), and how large a picture pixel is shown, in the
// host's own units (CSS pixels, window points): the picture's pixels are not
// square on the screen, and a fingertip's reach is measured there.
struct PicturePoint {
    double x = 0;
    double y = 0;
};
struct ShownPixel {
    double width = 1;
    double height = 1;
};

// How far a point that lands on nothing reaches for the nearest place that
// means something, in the host's units: about 7 mm, a fingertip.
inline constexpr double kFingertipReach = 26;
// Two places whose distances differ by less than this (in the host's units)
// are equally near, and the point types nothing: it is not told which was
// meant.
inline constexpr double kEquallyNear = 1;

using KeysAtCell = std::function<std::vector<std::string>(int row, int column)>;

// The keys a point stands for, given the keys of each text cell: the cell
// under the point's keys when it has some; else those of the nearest cell
// that has keys, within `reach` of the point as shown; none when no cell is
// in reach or when cells with other keys are equally near. Cells of one
// place (a menu item, a table cell, the button) type the same keys, so the
// nearest place wins as a whole.
std::vector<std::string> nearestKeys(const KeysAtCell& keysAt, PicturePoint point, ShownPixel pixel, double reach);

// The running program as a back-end points at it and tells about it:
// runProgram attaches the program for the length of the run; before and
// after, a point types nothing and no screen is shown.
class Pointing {
public:
    std::vector<std::string> keysFor(int row, int column) const {
        return program_ ? keysForPoint(*program_, row, column) : std::vector<std::string>{};
    }
    // A point in the picture's pixels, forgiving a fingertip (nearestKeys).
    std::vector<std::string> keysFor(PicturePoint point, ShownPixel pixel, double reach) const {
        if (!program_) return {};
        const auto* program = program_;
        return nearestKeys([program](int row, int column) { return keysForPoint(*program, row, column); }, point, pixel,
                           reach);
    }
    ScreenNow screenShown() const { return program_ ? screenNow(*program_) : ScreenNow{}; }
    void attach(const context::Program* program) { program_ = program; }

private:
    const context::Program* program_ = nullptr;
};

}  // namespace app

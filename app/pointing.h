// What a click or tap on the picture types: the keys a pupil would type for
// the same intent, decided from the screen the program shows and its state.
// Pointing only types keys into the keyboard queue; the program's own checks
// see them as any other keys.
#pragma once

#include <string>
#include <vector>

#include "app/screen_now.h"
#include "program/program.h"

namespace app {

// The keys (key texts as the keyboard queue takes them) that a point on the
// text cell at `row` (1 to 25) and `column` (1 to 80) stands for; none for a
// point that means nothing there. Read while the program waits for a key.
std::vector<std::string> keysForPoint(const context::Program& program, int row, int column);

// The running program as a back-end points at it and tells about it:
// runProgram attaches the program for the length of the run; before and
// after, a point types nothing and no screen is shown.
class Pointing {
public:
    std::vector<std::string> keysFor(int row, int column) const {
        return program_ ? keysForPoint(*program_, row, column) : std::vector<std::string>{};
    }
    ScreenNow screenShown() const { return program_ ? screenNow(*program_) : ScreenNow{}; }
    void attach(const context::Program* program) { program_ = program; }

private:
    const context::Program* program_ = nullptr;
};

}  // namespace app

// At speed 1 the animations take about as long as on the classroom machine:
// the cost table is checked against what the program's own animations cost,
// run in process (the title's) or read from the shot index of a whole run
// (the graphic description's, in virtual milliseconds per shot).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "display/colours.h"
#include "display/machine.h"
#include "program/program.h"
#include "tests/support/headless_run.h"
#include "tests/support/shared_run.h"
#include "title/lettering_points.h"
#include "title/sponge_wipe.h"
#include "title/title_picture.h"

namespace {

using testing_support::kPastTitle;

double secondsSince(const display::Machine& m, std::int64_t startNs) {
    return static_cast<double>(m.clock.nowNs() - startNs) / 1e9;
}

// A machine in the title's state: graphics mode, its logical window, white
// on black.
struct TitleMachine {
    std::unique_ptr<display::Machine> machine = std::make_unique<display::Machine>();
    context::Program program{*machine};

    TitleMachine() {
        machine->display.setGraphicsMode();
        machine->display.setLogicalWindow(0, 0, 350, 200);
        machine->display.setColors(display::colour::white, display::colour::black);
    }
};

TEST(PacingCalibration, SpongeWipeTakesAboutSixSeconds) {
    TitleMachine t;
    auto& d = t.machine->display;
    title::drawTitlePicture(t.program);
    const auto& s = title::kSpongeBox;
    d.captureBlock(s.x1, s.y1, s.x2, s.y2, t.program.state.title.spongeBlock);
    const auto start = t.machine->clock.nowNs();
    title::wipeCredits(t.program);
    const double wipe = secondsSince(*t.machine, start);
    EXPECT_GT(wipe, 5.5);
    EXPECT_LT(wipe, 6.5);
}

TEST(PacingCalibration, ChalkLetteringIsWrittenVisiblyPointByPoint) {
    struct Group {
        const char* name;
        std::span<const title::LetteringGlyph> glyphs;
    };
    for (const Group& group : {Group{"date", title::dateLettering()}, Group{"credits", title::creditsLettering()},
                               Group{"lab work", title::labWorkLettering()}}) {
        TitleMachine t;
        const auto start = t.machine->clock.nowNs();
        title::plotLettering(t.machine->display, group.glyphs);
        EXPECT_GE(secondsSince(*t.machine, start), 0.3) << group.name;
    }
}

// The virtual time of every shot of a run through the whole graphic
// description.
class DescriptionShots : public testing_support::SharedRun<DescriptionShots, std::vector<double>> {
public:
    static std::vector<double> makeRun() {
        // No test is current here, so the folder is named after the process.
        const auto dir = testing_support::freshTempDir("pacing-calibration-" + std::to_string(::getpid()));
        testing_support::runScript(kPastTitle + "{Down}{Enter}" + std::string(7, ' '), dir);
        std::vector<double> ms;
        const auto rows = testing_support::lines(testing_support::readFile(dir + "/index.tsv"));
        for (std::size_t i = 1; i < rows.size(); ++i) {
            std::istringstream row(rows[i]);
            int shot = 0;
            double virtualMs = 0;
            if (row >> shot >> virtualMs) ms.push_back(virtualMs);
        }
        return ms;
    }

protected:
    // From the shot at picture `from` to the one at picture `to`: the title
    // takes two shots, the menu two, then one a picture.
    static double secondsBetweenPictures(int from, int to) {
        const auto at = [](int picture) { return shared()[static_cast<std::size_t>(4 + picture - 1)]; };
        return (at(to) - at(from)) / 1e3;
    }
};

TEST_F(DescriptionShots, WeightDescentTakesAboutOneAndAHalfSeconds) {
    ASSERT_EQ(shared().size(), 4u + 7u);
    const double descent = secondsBetweenPictures(2, 3);
    EXPECT_GT(descent, 1.35);
    EXPECT_LT(descent, 1.65);
}

// The pull of the thread, about 3 s, and the pause after the tear-off, about
// 0.8 s, lie between the same two pictures.
TEST_F(DescriptionShots, PullAndTheTearOffPauseTakeAboutFourSeconds) {
    ASSERT_EQ(shared().size(), 4u + 7u);
    const double pullAndPause = secondsBetweenPictures(5, 6);
    EXPECT_GT(pullAndPause, 2.75 + 0.7);
    EXPECT_LT(pullAndPause, 3.3 + 0.9);
}

}  // namespace

// The closing picture and the end of the program.
#include <gtest/gtest.h>

#include "host/pictures/png_image.h"
#include "tests/support/golden.h"
#include "tests/support/headless_run.h"
#include "tests/support/shared_run.h"

using display::ExitStatus;

namespace {

using testing_support::kPastTitle;
using testing_support::runScript;

// Up from the first menu item wraps to the last, and Enter there shows the closing picture. The
// tests only read this one run through shared().
class ClosingScreen : public testing_support::SharedRun<ClosingScreen> {
public:
    static testing_support::ScriptRun makeRun() { return runScript(kPastTitle + "{Up}{Enter}"); }

protected:
    static int px(int x, int y) { return shared().display().pixel(x, y); }
};

TEST_F(ClosingScreen, EndsTheProgramWithoutReadingAKey) {
    EXPECT_EQ(shared().exitStatus, ExitStatus::ended);
    // keys after the Enter would stay unread: the run ends with the picture
    const auto withMore = runScript(kPastTitle + "{Up}{Enter}{Down}{Enter}");
    EXPECT_EQ(withMore.exitStatus, ExitStatus::ended);
    // The same pixels with and without the extra keys: they changed nothing on the picture.
    EXPECT_EQ(withMore.display().framebuffer(), shared().display().framebuffer());
}

TEST_F(ClosingScreen, OnlyTheThreeLettersAreLitAllLightGrey) {
    // One box for each letter. The gaps between them, such as x from 201 to 239, belong to none,
    // so a fill that leaks out of a letter is caught there.
    const auto inLetter = [](int x, int y) {
        if (y < 50 || y > 200) return false;
        return (x >= 100 && x <= 200) || (x >= 240 && x <= 380) || (x >= 420 && x <= 590);
    };
    int lit = 0;
    for (int y = 0; y < 350; ++y)
        for (int x = 0; x < 640; ++x) {
            const int c = px(x, y);
            if (c == 0) continue;
            ++lit;
            // ASSERT stops at the first wrong pixel; a leaked fill would otherwise report
            // thousands.
            ASSERT_EQ(c, 7) << x << "," << y;
            ASSERT_TRUE(inLetter(x, y)) << "lit outside the letters at " << x << "," << y;
        }
    // Without this a black screen would pass, since the loop skips unlit pixels.
    EXPECT_GT(lit, 30000);
}

struct Probe {
    int x, y;
    bool lit;
    const char* where;
};

TEST_F(ClosingScreen, FillsStayInsideTheirLetters) {
    // Points with false lie in the gaps and the hole, where a fill that crossed an outline would
    // show; points with true lie on strokes that a missed fill would leave dark.
    const Probe probes[] = {
        {150, 60, true, "E top bar"},
        {165, 95, false, "E upper gap"},
        {115, 125, true, "E stem"},
        {165, 160, false, "E lower gap"},
        {150, 190, true, "E bottom bar"},
        {198, 198, true, "E fill seed"},
        {250, 190, true, "N left stem"},
        {330, 80, false, "N gap above the diagonal"},
        {310, 125, true, "N diagonal"},
        {290, 180, false, "N gap below the diagonal"},
        {360, 60, true, "N right stem"},
        {430, 125, true, "D back"},
        {450, 125, true, "D band"},
        {480, 125, false, "D hole"},
        {520, 100, false, "D hole"},
        {570, 125, true, "D bow"},
        {455, 175, true, "D inner bow meets the inner back"},
        {460, 51, true, "D top of the bow"},
    };
    // Compares two truth values, so any colour other than 7 counts as unlit.
    for (const auto& p : probes) EXPECT_EQ(px(p.x, p.y) == 7, p.lit) << p.where << " at " << p.x << "," << p.y;
}

TEST_F(ClosingScreen, MatchesTheReviewedPicture) {
    // Compares the whole picture; the probes above tell which part of a letter went wrong.
    testing_support::expectMatchesGolden("app", "closing",
                                         host::screenImage(shared().display().framebuffer(), display::kPalette));
}

}  // namespace

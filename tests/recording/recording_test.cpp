// Recordings of headless runs, read back with giflib: the frames, their
// delays against virtual time, and the pictures against the shots taken at
// the same waits.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <fstream>
#include <ostream>
#include <sstream>

#include "host/headless/headless_host.h"
#include "host/keys/key_script.h"
#include "host/pictures/png_image.h"
#include "tests/recording/gif_reader.h"
#include "tests/support/golden.h"
#include "tests/support/headless_run.h"

namespace {

using recording_tests::Animation;
using recording_tests::readGif;
using recording_tests::rgbOf;
using testing_support::freshTempDir;
using testing_support::kPastTitle;

struct Shot {
    std::string name;
    double virtualMs;
};

std::vector<Shot> readIndex(const std::string& dir) {
    std::vector<Shot> shots;
    const auto rows = testing_support::lines(testing_support::readFile(dir + "/index.tsv"));
    for (std::size_t i = 1; i < rows.size(); ++i) {
        std::istringstream row(rows[i]);
        Shot shot;
        row >> shot.name >> shot.virtualMs;
        shots.push_back(shot);
    }
    return shots;
}

struct RecordedRun {
    std::unique_ptr<display::Machine> machine = std::make_unique<display::Machine>();
    display::ExitStatus status{};
    Animation animation;
    std::string dir;
    std::string gifPath;
};

RecordedRun recordRun(const std::string& name, std::string_view script, host::RecordingShape shape = {},
                      std::size_t fromKey = 0) {
    RecordedRun run;
    // Every test runs in a process of its own, and a suite's may run at once.
    run.dir = freshTempDir(name + "-" + std::to_string(::getpid()));
    run.gifPath = run.dir + "/run.gif";
    host::HeadlessRun headless;
    headless.keys = testing_support::keysOf(script);
    headless.shotsDir = run.dir + "/shots";
    headless.recordPath = run.gifPath;
    headless.recordShape = shape;
    headless.recordFromKey = fromKey;
    run.status = host::runHeadless(*run.machine, headless);
    run.animation = readGif(run.gifPath);
    return run;
}

// The title, the sponge's wipe, the lettering and the heading, then the menu.
class TitleRecording : public ::testing::Test {
protected:
    static void SetUpTestSuite() { run_ = new RecordedRun(recordRun("title-recording", kPastTitle)); }
    static void TearDownTestSuite() {
        delete run_;
        run_ = nullptr;
    }
    static RecordedRun* run_;
};
RecordedRun* TitleRecording::run_ = nullptr;

TEST_F(TitleRecording, DecodesAsALoopingAnimationOfTheScreen) {
    const auto& a = run_->animation;
    ASSERT_EQ(a.error, "");
    EXPECT_EQ(a.width, 640);
    EXPECT_EQ(a.height, 350);
    EXPECT_EQ(a.loopCount, 0);  // NETSCAPE2.0's repeat count: 0 plays it for ever
    ASSERT_FALSE(a.frames.empty());
    // Each frame is kept under the next, which paints only what changed.
    constexpr int kDoNotDispose = 1;
    for (std::size_t i = 0; i < a.frames.size(); ++i) EXPECT_EQ(a.frames[i].disposal, kDoNotDispose) << "frame " << i;
    // The first frame paints the whole screen; later ones only what changed.
    EXPECT_EQ(a.frames.front().width * a.frames.front().height, 640 * 350);
    std::size_t partial = 0;
    for (const auto& frame : a.frames) partial += frame.width * frame.height < 640 * 350 / 4 ? 1 : 0;
    EXPECT_GT(partial, a.frames.size() * 9 / 10);
}

TEST_F(TitleRecording, DelaysFollowVirtualTimeAndTheEndIsHeld) {
    const auto& a = run_->animation;
    ASSERT_GE(a.frames.size(), 2u);
    const double virtualCs = static_cast<double>(run_->machine->clock.nowNs()) / 1e7;
    EXPECT_EQ(a.frames.back().delayCs, 200);
    EXPECT_LE(std::abs(a.totalDelayCs() - 200 - virtualCs), 1.0);
    // About 20 frames a virtual second while the sponge wipes, never more.
    EXPECT_LE(static_cast<double>(a.frames.size()), virtualCs / 5 + 4);
    EXPECT_GE(static_cast<double>(a.frames.size()), 100);
    for (const auto& frame : a.frames) EXPECT_GT(frame.delayCs, 0);
}

TEST_F(TitleRecording, EveryWaitShowsWhatItsShotShows) {
    const auto shots = readIndex(run_->dir + "/shots");
    ASSERT_EQ(shots.size(), 2u);
    for (const auto& shot : shots) {
        host::RgbImage expected;
        ASSERT_TRUE(testing_support::readPicture(run_->dir + "/shots/" + shot.name + ".png", expected));
        const auto& shown = run_->animation.frameAt(std::llround(shot.virtualMs / 10));
        EXPECT_EQ(rgbOf(shown.picture, 640, 350).rgb, expected.rgb) << "shot " << shot.name;
    }
    EXPECT_EQ(run_->animation.frames.back().picture,
              std::vector<std::uint8_t>(run_->machine->display.framebuffer().begin(),
                                        run_->machine->display.framebuffer().end()));
}

TEST(Recording, IsTheSameFileEveryTime) {
    const auto first = recordRun("same-1", kPastTitle + "{Down}");
    const auto second = recordRun("same-2", kPastTitle + "{Down}");
    EXPECT_EQ(testing_support::readFile(first.gifPath), testing_support::readFile(second.gifPath));
}

// Keys that change nothing on the screen add no frame.
TEST(Recording, AnUnchangedScreenAddsNoFrame) {
    const auto still = recordRun("still", kPastTitle);
    const auto idle = recordRun("idle", kPastTitle + "xxxxx");
    ASSERT_EQ(still.animation.error, "");
    EXPECT_EQ(idle.animation.frames.size(), still.animation.frames.size());
}

TEST(Recording, StartsAtTheKeyAskedFor) {
    // From the second key: the topic on the board, then the menu.
    const auto run = recordRun("from-key", kPastTitle, {}, 2);
    ASSERT_EQ(run.animation.error, "");
    ASSERT_GE(run.animation.frames.size(), 2u);
    const auto shots = readIndex(run.dir + "/shots");
    ASSERT_EQ(shots.size(), 2u);
    host::RgbImage heading;
    ASSERT_TRUE(testing_support::readPicture(run.dir + "/shots/" + shots[1].name + ".png", heading));
    EXPECT_EQ(rgbOf(run.animation.frames.front().picture, 640, 350).rgb, heading.rgb);
    const double sinceKeyCs = static_cast<double>(run.machine->clock.nowNs()) / 1e7 - shots[1].virtualMs / 10;
    EXPECT_LE(std::abs(run.animation.totalDelayCs() - 200 - sinceKeyCs), 1.0);
}

struct ShapeCase {
    const char* name;
    host::RecordingShape shape;
    int width, height;
};

void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.name << ": scale " << c.shape.scale << (c.shape.aspect ? ", 4:3" : "") << ", " << c.width << "x"
        << c.height;
}

class RecordingShapes : public ::testing::TestWithParam<ShapeCase> {};

// Each pixel of the picture is the screen pixel it enlarges, row and column
// repeated, never blended.
TEST_P(RecordingShapes, EnlargeTheScreenPixelByPixel) {
    const auto& c = GetParam();
    const auto run = recordRun(std::string("shape-") + c.name, kPastTitle, c.shape);
    ASSERT_EQ(run.animation.error, "");
    EXPECT_EQ(run.animation.width, c.width);
    EXPECT_EQ(run.animation.height, c.height);
    const auto& screen = run.machine->display.framebuffer();
    const auto& picture = run.animation.frames.back().picture;
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            const int sx = x * 640 / c.width, sy = y * 350 / c.height;
            ASSERT_EQ(picture[static_cast<std::size_t>(y * c.width + x)],
                      screen[static_cast<std::size_t>(sy * 640 + sx)])
                << c.name << " at " << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Shapes, RecordingShapes,
                         ::testing::Values(ShapeCase{"double", {2, false}, 1280, 700},
                                           ShapeCase{"aspect", {1, true}, 640, 480},
                                           ShapeCase{"aspect_triple", {3, true}, 1920, 1440}),
                         [](const auto& test) { return std::string(test.param.name); });

// In the window a wait lasts real time: its frame is held as long, at most 2 s.
TEST(Recording, AWaitIsHeldAtMostTwoSeconds) {
    host::ScreenRecording recording({}, display::kPalette);
    display::Framebuffer screen{};
    recording.begin(0, screen);
    screen[0] = 15;
    recording.keyWait(1'000'000'000, screen);
    recording.holdWaitingFrame(30'000'000'000);
    screen[1] = 15;
    recording.timeAdvanced(1'500'000'000, screen);
    recording.holdWaitingFrame(300'000'000);
    screen[2] = 15;
    recording.keyWait(1'600'000'000, screen);
    const auto finished = recording.finish(1'600'000'000, screen);
    ASSERT_TRUE(finished) << finished.failure().message;
    const std::string& file = *finished;
    const std::string path = freshTempDir("held") + "/held.gif";
    std::ofstream(path, std::ios::binary) << file;
    const auto a = readGif(path);
    ASSERT_EQ(a.frames.size(), 4u);
    EXPECT_EQ(a.frames[0].delayCs, 100);       // the first second
    EXPECT_EQ(a.frames[1].delayCs, 50 + 200);  // half a second drawn, and the wait's 2 s
    EXPECT_EQ(a.frames[2].delayCs, 10 + 30);   // a short wait is held as long as it lasted
    EXPECT_EQ(a.frames[3].delayCs, 200);       // the end
}

}  // namespace

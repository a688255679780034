// The title sequence as a whole: its two waits, typed-ahead keys, the shots
// of the headless program and the reference pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "display/cp866.h"
#include "display/keyboard.h"
#include "host/keys/key_script.h"
#include "host/pictures/png_image.h"
#include "tests/support/case_names.h"
#include "tests/support/golden.h"
#include "tests/support/headless_run.h"
#include "tests/title/title_bench.h"
#include "title/title_sequence.h"

using display::ExitStatus;

namespace {

using testing_support::freshTempDir;
using testing_support::runProgramCommand;
using testing_support::runScript;
using title_testing::TitleBench;
using namespace display::literals;

// Ends the run the first time the program finds the queue empty.
struct Stalled {};
// Throwing from keyboardIdle unwinds straight out of runTitleSequence, so a wait that would
// otherwise go on asking for keys ends at its first empty queue. The count is raised before the
// throw, so the test can still read it afterwards.
struct StallWhenIdle : display::KeySource {
    int idleCalls = 0;
    void keyboardIdle(display::Keyboard&) override {
        ++idleCalls;
        throw Stalled{};
    }
};

// How far a run got. The two waits are told apart from the screen once Stalled is caught; end is
// what remains when runTitleSequence returns by itself.
enum class Reached { firstWait, lastWait, end };

struct TypedAheadCase {
    const char* what;
    // In the notation of host::keysOfScript: a name in braces is one key, a plain character, the
    // space included, stands for itself.
    const char* keys;  // typed before the title starts
    Reached reached;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// TypedAheadCase. PrintToString puts quotes round the keys, which keeps leading and trailing
// spaces visible in a failure.
void PrintTo(const TypedAheadCase& c, std::ostream* os) {
    *os << c.what << ": " << ::testing::PrintToString(std::string(c.keys));
}

class TypedAhead : public ::testing::TestWithParam<TypedAheadCase> {};

// For "{Left} {Down}{Right}" the first wait drops Left and ends at the space, the last wait drops
// Down and Right, and then the empty queue brings keyboardIdle and its throw: lastWait is reached
// with one idle call.
TEST_P(TypedAhead, KeysWaitInTheQueueAndOnlySpacesEndTheWaits) {
    TitleBench bench;
    const auto script = host::keysOfScript(GetParam().keys);
    ASSERT_TRUE(script) << script.failure().message;
    // A key the queue refused would turn the script into another case, so the test stops here
    // instead of running with fewer keys.
    for (const auto& key : *script) ASSERT_TRUE(bench.machine->keyboard.press(key));
    StallWhenIdle source;
    bench.machine->keyboard.setSource(&source);
    // Holds end unless the catch below replaces it. There, cell (14, 14), where the heading's
    // first letter goes, still being a space means the heading is not printed yet.
    Reached reached = Reached::end;
    try {
        title::runTitleSequence(bench.program);
    } catch (const Stalled&) {
        // Stalled in a wait: the heading tells which one.
        reached = bench.display().cell(14, 14).code == 32 ? Reached::firstWait : Reached::lastWait;
    }
    // The source is declared after the bench and so destroyed before it; detaching it keeps the
    // keyboard from holding a dangling pointer.
    bench.machine->keyboard.setSource(nullptr);
    EXPECT_EQ(reached, GetParam().reached);
    // A finished run must never have found the queue empty; a stalled one was thrown out at the
    // first idle call, so it cannot count two.
    EXPECT_EQ(source.idleCalls, reached == Reached::end ? 0 : 1);
    // Holds for finished runs too, because their scripts end with the very space that ends the
    // last wait.
    EXPECT_EQ(bench.machine->keyboard.waiting(), 0u);
    // Both prompts begin with the same letter, so this holds wherever the run ended. The cast
    // matters where char is signed: Н is 0x8D in code page 866 and would compare as a negative
    // number.
    EXPECT_EQ(bench.display().cell(1, 1).code, static_cast<unsigned char>("Н"_cp[0]));
}

INSTANTIATE_TEST_SUITE_P(Title, TypedAhead,
                         ::testing::Values(TypedAheadCase{"two spaces end both waits at once", "  ", Reached::end},
                                           TypedAheadCase{"other keys are dropped by both waits",
                                                          "x{Down}{Enter} {Up}7{Esc} ", Reached::end},
                                           TypedAheadCase{"arrows and letters do not end the first wait",
                                                          "{Down}{Up}xP{Enter}", Reached::firstWait},
                                           TypedAheadCase{"one space ends only the first wait", "{Left} {Down}{Right}",
                                                          Reached::lastWait}),
                         [](const auto& test) { return testing_support::caseName(test.param.what); });

using testing_support::lines;

std::string readFile(const std::filesystem::path& path) { return testing_support::readFile(path.string()); }

// EXPECT and not ASSERT, since a fatal assertion can only return from a void function. After a
// failed read the test goes on with whatever the image holds.
host::RgbImage readShot(const std::string& dir, const char* name) {
    host::RgbImage image;
    EXPECT_TRUE(testing_support::readPicture((std::filesystem::path(dir) / name).string(), image));
    return image;
}

TEST(TitleSequence, HeadlessProgramShowsThePictureThenTheHeadingThenTheMenu) {
    const std::string dir = freshTempDir("shots");
    // The two spaces end the two waits, so the script is used up when the menu asks for a key;
    // keysRanOut is therefore the expected ending, not a failure.
    const auto result = runProgramCommand({"--headless", "--keys", "  ", "--shots", dir});
    EXPECT_EQ(result.exitStatus, ExitStatus::keysRanOut) << result.stderrText;
    const auto index = lines(readFile(std::filesystem::path(dir) / "index.tsv"));
    // Fatal, because the lines are indexed below. The shots' entries start at index 1.
    ASSERT_EQ(index.size(), 3u);
    EXPECT_EQ(index[1].substr(0, 5), "0001\t");
    EXPECT_NE(index[1].find("graphics"), std::string::npos);
    EXPECT_NE(index[2].find("graphics"), std::string::npos);

    const auto first = lines(readFile(std::filesystem::path(dir) / "0001.txt"));
    const auto second = lines(readFile(std::filesystem::path(dir) / "0002.txt"));
    ASSERT_EQ(first.size(), 25u);
    ASSERT_EQ(second.size(), 25u);
    // The text is UTF-8 and substr counts bytes, so the length comes from the literal: 16
    // characters here, but 29 bytes.
    EXPECT_EQ(first[0].substr(0, std::string("Нажмите пробел. ").size()), "Нажмите пробел. ");
    EXPECT_EQ(second[0].substr(0, std::string("Нажмите пробел. ").size()), "Нажмите пробел. ");
    // Lines count from 0 and screen rows from 1, so first[13] is row 14. The heading is spelt with
    // some Latin look-alike letters; retyped all in Cyrillic, it would not be found.
    EXPECT_EQ(first[13].find("ПО TEМE"), std::string::npos);
    EXPECT_NE(second[13].find("ПО TEМE: \"ОПPEДEЛEНИE"), std::string::npos);
    EXPECT_NE(second[15].find("ВА КАPКАСИКА)\""), std::string::npos);

    testing_support::expectMatchesGolden("title", "title-picture", readShot(dir, "0001.png"));
    testing_support::expectMatchesGolden("title", "topic-heading", readShot(dir, "0002.png"));
}

// One shot belongs to each key and shows the screen before that key acts: x, Down and the space
// give shots 1 to 3, then 7, Up and the space give 4 to 6.
TEST(TitleSequence, NothingMovesWhileAWaitDropsOtherKeys) {
    const std::string dir = freshTempDir("shots");
    const auto run = runScript("x{Down} 7{Up} ", dir);
    EXPECT_EQ(run.exitStatus, ExitStatus::keysRanOut);
    // Shots 1 to 3 are taken in the first wait, 4 to 6 in the last.
    const auto at = [&](const char* name) { return readShot(dir, name).rgb; };
    EXPECT_EQ(at("0001.png"), at("0002.png"));
    EXPECT_EQ(at("0001.png"), at("0003.png"));
    EXPECT_EQ(at("0004.png"), at("0005.png"));
    EXPECT_EQ(at("0004.png"), at("0006.png"));
    // Shots 3 and 4 stand on either side of the space that ends the first wait. Without this
    // check, a screen that never changed would pass all the comparisons above.
    EXPECT_NE(at("0003.png"), at("0004.png"));
    // The run went on to the menu.
    EXPECT_EQ(run.textAt(7, 21, 3), "┌──");
}

TEST(TitleSequence, LastPromptStandsOverTheErasedFirstOne) {
    TitleBench bench;
    for (const char* key : {" ", " "}) bench.machine->keyboard.press(key);
    title::runTitleSequence(bench.program);
    const auto& d = bench.display();
    EXPECT_EQ(d.cell(1, 1).code, static_cast<unsigned char>("Н"_cp[0]));
    EXPECT_EQ(d.cell(1, 15).code, '.');
    // Columns 16 to 28 are the pixels x = 120 to 223 that the last loop reads. Both checks are
    // needed: a cell can hold a space while dots of the old prompt are still on the screen.
    for (int column = 16; column <= 28; ++column) EXPECT_EQ(d.cell(1, column).code, 32);
    EXPECT_EQ(d.cursorRow(), 2);
    EXPECT_EQ(d.cursorColumn(), 1);
    // Row 1 right of the prompt is black up to the eraser's end.
    for (int y = 0; y < 14; ++y)
        for (int x = 15 * 8; x < 28 * 8; ++x) EXPECT_EQ(d.pixel(x, y), 0);
}

}  // namespace

// Deterministic soak: many whole runs from start-up with random key streams
// drawn from a fixed seed out of the keys that mean something somewhere.
// Every run must end with the program's end or with the keys running out
// while it waits, never stop asking for keys for longer than the budget, and
// leave every screen it waits on sane; together the runs must get through
// every part of the program.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "display/cp866.h"
#include "display/keyboard.h"
#include "fuzz/guarded_session.h"
#include "fuzz/key_bytes.h"
#include "fuzz/screen_check.h"
#include "tests/support/headless_run.h"

using display::ExitStatus;

namespace {

using namespace display::literals;
using display::extendedKeyText;
namespace scan = display::scan;

struct WeightedKey {
    std::string_view key;
    int weight;
};

// Space and Enter move from screen to screen, the arrows move the menu's
// highlight and the table's cursor, digits, points, blanks and the erasing
// keys fill the cells, the answers answer the range question; a few keys
// mean nothing anywhere.
// clang-format off
constexpr std::array<WeightedKey, 32> kAlphabet = {{
    {" ", 14}, {"\r", 10},
    {extendedKeyText<scan::down>, 9}, {extendedKeyText<scan::up>, 4}, {extendedKeyText<scan::left>, 4},
    {extendedKeyText<scan::right>, 4}, {extendedKeyText<scan::del>, 3}, {"\b", 3},
    {"0", 2}, {"1", 3}, {"2", 2}, {"3", 2}, {"4", 2}, {"5", 2}, {"6", 2}, {"7", 2}, {"8", 2}, {"9", 2}, {".", 4},
    {"y", 1}, {"Y", 1}, {"н"_cp, 1}, {"Н"_cp, 1}, {"n", 2}, {"N", 2}, {"т"_cp, 2}, {"Т"_cp, 2},
    {"\x1b", 1}, {"P", 1}, {"x", 1}, {extendedKeyText<scan::f1>, 1},
    {extendedKeyText<scan::home>, 1},
}};
// clang-format on

constexpr std::uint32_t kSeed = 20240917;
constexpr int kRuns = 80;
constexpr std::uint32_t kShortestRun = 200;
constexpr std::uint32_t kLongestRun = 1500;

int totalWeight() {
    int total = 0;
    for (const auto& entry : kAlphabet) total += entry.weight;
    return total;
}

// Drawn with the generator's raw output alone, so every standard library
// gives the same keys.
std::string_view drawKey(std::mt19937& random) {
    int pick = static_cast<int>(random() % static_cast<std::uint32_t>(totalWeight()));
    for (const auto& entry : kAlphabet) {
        if (pick < entry.weight) return entry.key;
        pick -= entry.weight;
    }
    return kAlphabet.back().key;
}

std::vector<std::string> drawKeys(std::mt19937& random) {
    const auto count = kShortestRun + static_cast<std::uint32_t>(random() % (kLongestRun - kShortestRun + 1));
    std::vector<std::string> keys;
    for (std::uint32_t i = 0; i < count; ++i) keys.emplace_back(drawKey(random));
    return keys;
}

bool rowHolds(const display::Display& display, int row, std::string_view cp866) {
    std::string text;
    for (int column = 1; column <= display::kTextColumns; ++column)
        text += static_cast<char>(display.cell(row, column).code & 0xFF);
    return text.find(cp866) != std::string::npos;
}

// What the runs got through, seen at the key polls.
struct Coverage {
    int menuReturns = 0;     // the menu again after another screen
    int descriptions = 0;    // polls on the text description
    int graphicPolls = 0;    // polls in graphics mode after the title
    int rangeQuestions = 0;  // polls on the range question
    int results = 0;         // polls on the result's last prompt
    int programEnds = 0;     // runs that ended at the closing picture
    int keysRanOut = 0;      // runs whose keys ran out while the program waited
};

struct RunWatch {
    explicit RunWatch(Coverage& c) : coverage(c) {}

    Coverage& coverage;
    std::string firstFault;
    bool menuSeen = false;
    fuzz::TextScreen last = fuzz::TextScreen::none;

    void onKeyPoll(const display::Machine& machine) {
        const auto& display = machine.display;
        if (firstFault.empty()) firstFault = fuzz::screenFault(display, false);
        const auto screen = fuzz::recogniseTextScreen(display);
        if (screen == fuzz::TextScreen::menu && last != fuzz::TextScreen::menu && menuSeen) ++coverage.menuReturns;
        if (screen == fuzz::TextScreen::menu) menuSeen = true;
        if (screen == fuzz::TextScreen::textDescription) ++coverage.descriptions;
        if (display.mode() == display::Mode::graphics && menuSeen) ++coverage.graphicPolls;
        if (screen == fuzz::TextScreen::table) {
            if (rowHolds(display, 25, "Хотите изменить?"_cp)) ++coverage.rangeQuestions;
            if (rowHolds(display, 25, "Нажмите пробел."_cp)) ++coverage.results;
        }
        last = screen;
    }
};

TEST(Soak, RandomKeyStreamsFromAFixedSeed) {
    std::mt19937 random(kSeed);
    Coverage coverage;
    std::int64_t longestStretch = 0;
    std::size_t keysTyped = 0;
    for (int run = 1; run <= kRuns; ++run) {
        const auto keys = drawKeys(random);
        RunWatch watch(coverage);
        const auto machine = std::make_unique<display::Machine>();
        const auto result = fuzz::runSession(*machine, keys, [&](const display::Machine& m) { watch.onKeyPoll(m); });
        keysTyped += result.keysDelivered;
        const auto replay = [&] {
            return "run " + std::to_string(run) + ", replay with --keys '" + fuzz::keyScriptOf(keys) + "'";
        };

        EXPECT_FALSE(result.ranAway) << "stopped asking for keys at " << result.ranAwayAtNs / 1'000'000 << " ms; "
                                     << replay();
        EXPECT_TRUE(result.exitStatus == ExitStatus::ended || result.exitStatus == ExitStatus::keysRanOut)
            << "status " << display::exitCode(result.exitStatus) << "; " << replay();
        EXPECT_LE(result.longestStretchNs, fuzz::kKeyWaitBudgetNs) << replay();
        EXPECT_EQ(watch.firstFault, "") << "a screen waiting for a key; " << replay();
        EXPECT_EQ(fuzz::screenFault(machine->display, true), "") << "the last screen; " << replay();
        if (result.exitStatus == ExitStatus::ended) ++coverage.programEnds;
        if (result.exitStatus == ExitStatus::keysRanOut) ++coverage.keysRanOut;
        longestStretch = std::max(longestStretch, result.longestStretchNs);
        if (::testing::Test::HasFailure()) break;  // one run's keys are enough to look at
    }
    EXPECT_GT(coverage.menuReturns, 0);
    EXPECT_GT(coverage.descriptions, 0);
    EXPECT_GT(coverage.graphicPolls, 0);
    EXPECT_GT(coverage.rangeQuestions, 0);
    EXPECT_GT(coverage.results, 0);
    EXPECT_GT(coverage.programEnds, 0);
    EXPECT_GT(coverage.keysRanOut, 0);
    RecordProperty("longest_stretch_ms", static_cast<int>(longestStretch / 1'000'000));
    std::printf(
        "menu returns %d, description polls %d, graphics polls %d, range questions %d, results %d, "
        "ends %d, keys ran out %d, %zu keys typed, longest stretch %.1f s\n",
        coverage.menuReturns, coverage.descriptions, coverage.graphicPolls, coverage.rangeQuestions, coverage.results,
        coverage.programEnds, coverage.keysRanOut, keysTyped, static_cast<double>(longestStretch) / 1e9);
}

}  // namespace

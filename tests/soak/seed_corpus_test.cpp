// The fuzzer's seed corpus: the committed files are the sessions they are
// named after, and each session goes where it says.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>

#include "display/cp866.h"
#include "fuzz/guarded_session.h"
#include "fuzz/key_bytes.h"
#include "fuzz/screen_check.h"
#include "fuzz/seed_sessions.h"
#include "host/keys/key_script.h"
#include "tests/support/headless_run.h"

namespace fuzz {
// How a failing case shows its session.
void PrintTo(const SeedSession& session, std::ostream* os) {
    *os << session.name << ": keys " << ::testing::PrintToString(std::string(session.script)) << ", shows "
        << ::testing::PrintToString(std::string(session.shows)) << ", exits " << exitCode(session.exitStatus);
}
}  // namespace fuzz

namespace {

const std::filesystem::path kCorpusDir = std::filesystem::path(ST_TEST_SOURCE_DIR) / ".." / "fuzz" / "corpus";

// Binary mode keeps bytes such as 13 and 10 as they are. A file that cannot be opened gives an
// empty vector, the same as an empty file, so the caller checks first that it exists.
std::vector<std::uint8_t> readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class SeedSession : public ::testing::TestWithParam<fuzz::SeedSession> {};

TEST_P(SeedSession, TheCommittedFileHoldsItsKeys) {
    const auto& session = GetParam();
    const auto script = host::keysOfScript(session.script);
    ASSERT_TRUE(script) << script.failure().message;
    const auto path = kCorpusDir / std::string(session.name);
    ASSERT_TRUE(std::filesystem::exists(path)) << path << ": run st_fuzz_corpus write fuzz/corpus";
    // Keys are compared, not bytes, so a file that encodes the same keys in another way passes
    // too.
    EXPECT_EQ(fuzz::decodeKeyBytes(readBytes(path)), script->texts())
        << path << " is out of date: run st_fuzz_corpus write fuzz/corpus";
}

TEST_P(SeedSession, GoesWhereItSays) {
    const auto& session = GetParam();
    const auto keys = testing_support::keysOf(session.script).texts();
    bool shown = false;
    std::string fault;
    const auto machine = std::make_unique<display::Machine>();
    // The observer runs at the key polls, so the expected text may turn up on a screen along the
    // way and need not be on the last one.
    const auto result = fuzz::runSession(*machine, keys, [&](const display::Machine& m) {
        // Once set, shown stays true: the loop condition stops the scan before a later row or
        // screen could overwrite it. Each row is searched alone, so a text broken over two rows is
        // not found.
        for (int row = 1; row <= display::kTextRows && !shown; ++row) {
            std::string text;
            for (int column = 1; column <= display::kTextColumns; ++column)
                text += display::cellCodeToUtf8(m.display.cell(row, column).code);
            shown = text.find(session.shows) != std::string::npos;
        }
        // Keeps the first fault; a later screen does not replace it.
        if (fault.empty()) fault = fuzz::screenFault(m.display, false);
    });
    EXPECT_EQ(result.exitStatus, session.exitStatus);
    EXPECT_EQ(result.keysDelivered, keys.size()) << "every key is typed";
    EXPECT_TRUE(shown) << "no screen showed " << session.shows;
    EXPECT_EQ(fault, "");
}

INSTANTIATE_TEST_SUITE_P(Corpus, SeedSession, ::testing::ValuesIn(fuzz::kSeedSessions), [](const auto& test) {
    std::string name;
    // GoogleTest allows no hyphen in a test name, so a-b becomes a_b; two sessions that differ in
    // nothing else would clash.
    for (const char c : test.param.name) name += c == '-' ? '_' : c;
    return name;
});

TEST(SeedCorpus, HoldsNothingButTheSessions) {
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kCorpusDir)) {
        ++files;
        const auto name = entry.path().filename().string();
        EXPECT_TRUE(std::any_of(fuzz::kSeedSessions.begin(), fuzz::kSeedSessions.end(),
                                [&](const auto& s) { return s.name == name; }))
            << name << " is not a seed session";
    }
    // Names in a directory are unique and each was matched above, so an equal count means no
    // session lacks its file, as long as the session names differ too.
    EXPECT_EQ(files, fuzz::kSeedSessions.size());
}

}  // namespace

// The results log: the lines a scripted visit to the table leaves in it,
// their form as CSV, and appending that neither loses nor mixes lines.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app/run_program.h"
#include "host/headless/headless_host.h"
#include "host/keys/key_script.h"
#include "host/results/results_csv.h"
#include "host/results/results_log.h"
#include "tests/support/headless_run.h"

using display::ExitStatus;

namespace {

using testing_support::freshTempDir;
using testing_support::kPastTitle;
using testing_support::lines;
using testing_support::readFile;
using testing_support::runProgramCommand;

const std::string kToTable = kPastTitle + "{Down}{Down}{Enter}";
// m 10, ΔX 1.1, L 15, ΔX' 5, every error .1: water.
const std::string kWater = kToTable + "10{Enter}1.1{Enter}15{Enter}5{Enter}.1{Enter}.1{Enter}.1{Enter}.1{Down}{Enter}";

// tm counts years from 1900 and months from 0, so month 8 is September and the log shows
// 2026-09-01 09:05:07. With a fixed clock whole lines can be compared.
std::tm fixedTime() {
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 8;
    t.tm_mday = 1;
    t.tm_hour = 9;
    t.tm_min = 5;
    t.tm_sec = 7;
    return t;
}

// Runs a key script in process with the log listening; returns the log's lines.
std::vector<std::string> logOf(const std::string& name, const std::string& script) {
    // A fresh folder for each name, so the log starts without a file and must write its header.
    const std::string path = freshTempDir(name) + "/results.csv";
    display::Machine machine;
    host::ScriptedKeys scripted(testing_support::keysOf(script));
    host::HeadlessHost keys(machine, scripted);
    host::ResultsLog log(path, fixedTime);
    app::runProgram(machine, keys, nullptr, &log);
    // The log object still exists while the file is read, so each record must have reached the
    // file by the time runProgram returns, not when the log is destroyed.
    return lines(readFile(path));
}

// There are 21 columns: the time, eight cells as typed, the same eight as numbers, the result and
// its error, the verdict and the answers. The \r stays because lines are split at \n alone.
const std::string kHeader =
    "date and time,m as typed,ΔX as typed,L as typed,ΔX' as typed,Δm as typed,Δ(ΔX) as typed,ΔL as typed,"
    "Δ(ΔX') as typed,m (g),ΔX (cm),L (cm),ΔX' (cm),Δm (g),Δ(ΔX) (cm),ΔL (cm),Δ(ΔX') (cm),σ (mN/m),Δσ (mN/m),"
    "verdict,range answers\r";

struct LogCase {
    const char* name;
    std::string keys;
    std::string record;  // after the date and time, without the line end
};

// GoogleTest finds this function by its name and the type's namespace, and uses it to print a
// failed case readably instead of as raw bytes.
void PrintTo(const LogCase& c, std::ostream* out) {
    *out << c.name << ": keys " << ::testing::PrintToString(c.keys) << " log " << ::testing::PrintToString(c.record);
}

class ResultsLogLines : public ::testing::TestWithParam<LogCase> {};

// Two rows mean the header and exactly one record, however many questions were answered on the
// way.
TEST_P(ResultsLogLines, OneLineForEachResultOrVerdict) {
    const auto& c = GetParam();
    const auto rows = logOf(c.name, c.keys);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], kHeader);
    EXPECT_EQ(rows[1], "2026-09-01 09:05:07," + c.record + "\r");
}

// The typed cells keep their text while the numbers are written out in full, so .1 is followed
// later by 0.1, and an empty cell reads as 0. With the errors empty, answers are recorded for the
// four values only. In the last case a cell takes seven characters and typing runs on into the
// next one, so fourteen nines fill m and ΔX, and .000001 fills L and then ΔX'. The errors are then
// out of range as well, and all eight answers are recorded.
INSTANTIATE_TEST_SUITE_P(
    Sessions, ResultsLogLines,
    ::testing::Values(
        LogCase{"water", kWater, "10,1.1,15,5,.1,.1,.1,.1,10,1.1,15,5,0.1,0.1,0.1,0.1,71.93,9.177,,"},
        // Every cell empty and every question answered No: the verdict, and eight answers.
        LogCase{"empty", kToTable + "{Down}{Down}{Enter}nnnnnnnn",
                ",,,,,,,,0,0,0,0,0,0,0,0,,,Нельзя ничего сказать о коэффициэнте повеpxностного натяжения.,"
                "m: N; ΔX: N; L: N; ΔX': N"},
        // Yes empties m for a new value; the others are kept out of range.
        LogCase{"changed", kToTable + "{Down}{Down}{Enter}y20{Down}{Down}{Enter}nnn",
                "20,,,,,,,,20,0,0,0,0,0,0,0,,,Нельзя ничего сказать о коэффициэнте повеpxностного натяжения.,"
                "m: Y; ΔX: N; L: N; ΔX': N"},
        // Far beyond the ranges, kept: the figures go beyond a number of the program.
        LogCase{"beyond",
                kToTable + "99999999999999.000001.000001{Enter}9999999999999999999999999999{Down}{Enter}nnnnnnnn",
                "9999999,9999999,.000001,.000001,9999999,9999999,9999999,9999999,"
                "9999999,9999999,0.000001,0.000001,9999999,9999999,9999999,9999999,,,cannot be computed,"
                "m: N; ΔX: N; L: N; ΔX': N; Δm: N; Δ(ΔX): N; ΔL: N; Δ(ΔX'): N"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(ResultsLog, EveryVisitAddsALineAndTheHeaderComesOnce) {
    const std::string dir = freshTempDir("two-runs");
    // The second run finds the file already begun by the first and must add to it without another
    // header.
    for (int run = 0; run < 2; ++run) {
        const auto result =
            runProgramCommand({"--headless", "--results", dir + "/r.csv", "--keys", kWater + " " + kWater.substr(2)});
        EXPECT_EQ(result.exitStatus, ExitStatus::keysRanOut) << result.stderrText;
    }
    const auto rows = lines(readFile(dir + "/r.csv"));
    // One header and two runs of two visits each: 1 + 2 * 2.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0], kHeader);
    for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_NE(rows[i].find(",71.93,9.177,"), std::string::npos);
}

TEST(ResultsLog, NoneAndHeadlessWithoutTheOptionWriteNothing) {
    // XDG_DATA_HOME is the standard base folder for a user's data, so a log written to a default
    // place there would show up in this empty folder. The variable is removed at the end so that
    // later tests in the process do not see it.
    const std::string dir = freshTempDir("no-log");
    ::setenv("XDG_DATA_HOME", dir.c_str(), 1);
    EXPECT_EQ(runProgramCommand({"--headless", "--keys", kWater}).exitStatus, ExitStatus::keysRanOut);
    EXPECT_EQ(runProgramCommand({"--headless", "--results", "none", "--keys", kWater}).exitStatus,
              ExitStatus::keysRanOut);
    EXPECT_TRUE(std::filesystem::is_empty(dir));
    ::unsetenv("XDG_DATA_HOME");
}

// The pupil's work stays on the screen when the log cannot be written: the
// failure is told once, the run goes on, and at its end says how many results
// were lost and ends with a status of its own.
TEST(ResultsLog, AFailureIsToldOnceAndTheProgramGoesOn) {
    const std::string dir = freshTempDir("unwritable");
    std::filesystem::create_directory(dir + "/r.csv");  // a folder where the file should be
    const auto result = runProgramCommand({"--headless", "--results", dir + "/r.csv", "--text", dir + "/t.txt",
                                           "--keys", kWater + " " + kWater.substr(2)});
    EXPECT_EQ(result.exitStatus, ExitStatus::resultsNotKept);
    const auto told = lines(result.stderrText);
    ASSERT_EQ(told.size(), 2u) << result.stderrText;
    EXPECT_NE(told[0].find(dir + "/r.csv"), std::string::npos);
    EXPECT_NE(told[0].find("Is a directory"), std::string::npos) << told[0];
    EXPECT_EQ(told[1], "surface-tension: 2 results were not added to " + dir + "/r.csv");
    EXPECT_NE(readFile(dir + "/t.txt").find("71.93 ± 9.177 мН/м."), std::string::npos);
}

// Whoever listens (the window's title) hears of every record not added,
// while stderr has the one line.
TEST(ResultsLog, AListenerHearsOfEveryRecordNotAdded) {
    const std::string dir = freshTempDir("listened");
    std::filesystem::create_directory(dir + "/r.csv");
    display::Machine machine;
    host::ScriptedKeys scripted(testing_support::keysOf(kWater + " " + kWater.substr(2)));
    host::HeadlessHost keys(machine, scripted);
    host::ResultsLog log(dir + "/r.csv", fixedTime);
    std::vector<host::Failure> heard;
    // Keeps a copy of each failure in the order they arrive, one for each of the two visits.
    log.tellFailuresTo([&heard](const host::Failure& failure) { heard.push_back(failure); });
    ::testing::internal::CaptureStderr();
    app::runProgram(machine, keys, nullptr, &log);
    // The capture ends before the assertions, since a failed ASSERT returns at once and would
    // leave stderr captured for the tests after it.
    const std::string told = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(heard.size(), 2u) << told;
    for (const auto& failure : heard) {
        EXPECT_EQ(failure.path, dir + "/r.csv");
        EXPECT_EQ(failure.reason, "Is a directory");
    }
    // Comparing the whole list checks both the wording and that there is no second line.
    EXPECT_EQ(lines(told), (std::vector<std::string>{"surface-tension: cannot add the result to " + dir +
                                                     "/r.csv: Is a directory"}));
}

// A log named on the command line is an output like the others: a missing
// folder is not made for it, and a device or a terminal is written in place.
TEST(ResultsLog, ANamedLogIsAnOutputLikeTheOthers) {
    const std::string dir = freshTempDir("named-log");
    const auto missing = runProgramCommand({"--headless", "--results", dir + "/no/such/r.csv", "--keys", kWater});
    EXPECT_EQ(missing.exitStatus, ExitStatus::resultsNotKept);
    EXPECT_NE(missing.stderrText.find("No such file or directory"), std::string::npos) << missing.stderrText;
    EXPECT_FALSE(std::filesystem::exists(dir + "/no"));
    const auto device = runProgramCommand({"--headless", "--results", "/dev/null", "--keys", kWater});
    EXPECT_EQ(device.exitStatus, ExitStatus::keysRanOut);
    EXPECT_EQ(device.stderrText, "");
}

TEST(ResultsLog, ProgramsAppendingToOneFileNeverMixTheirLines) {
    // The folder class does not exist yet, so the writers also compete to make it along with the
    // file.
    const std::string path = freshTempDir("shared") + "/class/results.csv";
    constexpr int kWriters = 6, kLines = 60;
    std::vector<pid_t> writers;
    for (int w = 0; w < kWriters; ++w) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // The child does its appends and leaves through _exit, so it never goes on to the
        // assertions or to the tests after this one.
        if (pid == 0) {
            bool ok = true;
            for (int i = 0; i < kLines; ++i) {
                // Each writer repeats its own letter 3000 times, so a piece of another writer's
                // line inside it would be seen.
                const std::string record =
                    "writer " + std::to_string(w) + std::string(3000, static_cast<char>('a' + w)) + "\r\n";
                // Set to true again before each append, so every call asks for a header and the
                // writers must still end up with a single one.
                bool headerDue = true;
                // The append stands to the left of &&, so it is made even after an earlier one has
                // failed, and one failure is enough to keep ok false.
                ok = !host::appendRecord(path, "header\r\n", record, true, headerDue) && ok;
            }
            ::_exit(ok ? 0 : 1);
        }
        writers.push_back(pid);
    }
    // The file is read only after all the writers have ended, and each must report that its
    // appends succeeded.
    for (const pid_t pid : writers) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const auto rows = lines(readFile(path));
    // 1 + 6 * 60 = 361 rows: fewer would mean lost lines, more would mean broken ones or a second
    // header.
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(1 + kWriters * kLines));
    EXPECT_EQ(rows[0], "header\r");
    for (std::size_t i = 1; i < rows.size(); ++i) {
        // The last character is the \r, so the one before it is the writer's letter. The whole
        // line is rebuilt from that letter, c giving writer 2, and must match exactly; the order
        // of the writers does not matter.
        const char letter = rows[i].at(rows[i].size() - 2);
        EXPECT_EQ(rows[i], "writer " + std::to_string(letter - 'a') + std::string(3000, letter) + "\r") << i;
    }
}

// A writer that makes the log anew while others add to it loses none of
// their lines: each of them, waiting for the lock on the old file, finds the
// new one under the name and adds to that.
TEST(ResultsLog, ALogMadeAnewWhileOthersAddToItKeepsEveryLine) {
    const std::string path = freshTempDir("remade") + "/class/results.csv";
    const std::string kShortHeader = "date and time\r\n";
    constexpr int kWriters = 5, kLines = 60, kRemakes = 30;
    const auto wait = [](pid_t pid) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    };
    // The column first, then the same text again and again: each a new file in the old one's place.
    const auto remaker = [&path, &kShortHeader] {
        bool ok = true;
        for (int i = 0; i < kRemakes; ++i) {
            const auto linesFor = [i, &kShortHeader](std::string_view firstLine) {
                host::RecordLines lines{kShortHeader, "remade " + std::to_string(i) + "\r\n", {}};
                const bool hasColumn = firstLine.find(",pupil") != std::string_view::npos;
                lines.remade = [hasColumn](std::string_view text) {
                    return hasColumn ? std::string(text) : host::withPupilColumn(text, host::ResultsFormat::standard);
                };
                return lines;
            };
            bool headerDue = true;
            ok = !host::appendRecord(path, linesFor, true, headerDue) && ok;
        }
        return ok;
    };
    bool headerDue = true;
    ASSERT_FALSE(host::appendRecord(path, kShortHeader, "first\r\n", true, headerDue));
    std::vector<pid_t> children;
    for (int w = 0; w <= kWriters; ++w) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0 && w == kWriters) ::_exit(remaker() ? 0 : 1);
        if (pid == 0) {
            bool ok = true;
            for (int i = 0; i < kLines; ++i) {
                const std::string record = "writer " + std::to_string(w) + " line " + std::to_string(i) + "\r\n";
                bool due = true;
                ok = !host::appendRecord(path, kShortHeader, record, true, due) && ok;
            }
            ::_exit(ok ? 0 : 1);
        }
        children.push_back(pid);
    }
    for (const pid_t pid : children) EXPECT_TRUE(wait(pid));
    const auto rows = lines(readFile(path));
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0], "date and time,pupil\r");
    EXPECT_EQ(rows.at(1), "first,\r") << "the line before the column has its empty field";
    std::vector<std::string> expected{"first\r"};
    for (int i = 0; i < kRemakes; ++i) expected.push_back("remade " + std::to_string(i) + "\r");
    for (int w = 0; w < kWriters; ++w)
        for (int i = 0; i < kLines; ++i)
            expected.push_back("writer " + std::to_string(w) + " line " + std::to_string(i) + "\r");
    std::vector<std::string> found(rows.begin() + 1, rows.end());
    // A writer's line added before the column came has the empty field the column gave it.
    for (auto& row : found)
        if (row.size() > 2 && row[row.size() - 2] == ',') row.erase(row.size() - 2, 1);
    std::sort(found.begin(), found.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);
}

struct FieldCase {
    std::string text, field;
};

// A comma, a quote or a line break calls for quotes around the field, and a quote inside it is
// doubled. Semicolons and spaces alone do not, so the list of range answers stays bare.
TEST(ResultsCsv, FieldsAreQuotedOnlyWhenTheyMustBe) {
    for (const auto& c : std::vector<FieldCase>{{"71.93", "71.93"},
                                                {"", ""},
                                                {"m: Y; L: N", "m: Y; L: N"},
                                                {"a,b", "\"a,b\""},
                                                {"say \"no\"", "\"say \"\"no\"\"\""},
                                                {"two\nlines", "\"two\nlines\""}})
        EXPECT_EQ(host::csvField(c.text), c.field) << c.text;
}

}  // namespace

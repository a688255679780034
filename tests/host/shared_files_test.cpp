// Files that others hold at the same time, on Linux and on Windows alike:
// a file replaced while another handle has it open, two names of one file,
// a results log that several writers append to at once, and a shots folder
// that only one run may take.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

#include "display/palette.h"
#include "host/files/atomic_file.h"
#include "host/files/file_identity.h"
#include "host/files/temporary_files.h"
#include "host/files/utf8_path.h"
#include "host/pictures/shots_folder.h"
#include "host/results/results_log.h"
#include "tests/support/headless_run.h"

namespace {

namespace fs = std::filesystem;

using host::pathOfUtf8;
using host::utf8OfPath;
using testing_support::freshTempDir;
using testing_support::lines;
using testing_support::readFile;

// The files of a folder whose names are a writer's temporaries.
std::vector<std::string> temporariesIn(const std::string& folder) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(pathOfUtf8(folder))) {
        const std::string name = utf8OfPath(entry.path().filename());
        if (host::isTemporaryName(name)) found.push_back(name);
    }
    return found;
}

// A reader holding a file open, as a picture viewer does, letting others
// rename and delete it (`letOthersDelete`) or not.
class OpenReader {
public:
    OpenReader(const std::string& path, bool letOthersDelete) {
#ifdef _WIN32
        const DWORD sharing = FILE_SHARE_READ | FILE_SHARE_WRITE | (letOthersDelete ? FILE_SHARE_DELETE : 0);
        handle_ = ::CreateFileW(pathOfUtf8(path).c_str(), GENERIC_READ, sharing, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
        open_ = handle_ != INVALID_HANDLE_VALUE;
#else
        // Linux lets anyone rename over an open file.
        (void)letOthersDelete;
        file_.open(pathOfUtf8(path), std::ios::binary);
        open_ = file_.is_open();
#endif
    }
    ~OpenReader() {
#ifdef _WIN32
        if (open_) ::CloseHandle(handle_);
#endif
    }
    OpenReader(const OpenReader&) = delete;
    OpenReader& operator=(const OpenReader&) = delete;
    bool open() const { return open_; }

private:
    bool open_ = false;
#ifdef _WIN32
    HANDLE handle_ = INVALID_HANDLE_VALUE;
#else
    std::ifstream file_;
#endif
};

TEST(SharedFiles, AFileAnotherProgramHasOpenIsReplacedWhole) {
    const std::string dir = freshTempDir("held-open");
    const std::string path = dir + "/снимок.txt";
    ASSERT_FALSE(host::writeFile(path, "old contents"));
    {
        const OpenReader reader(path, true);
        ASSERT_TRUE(reader.open());
        const auto failure = host::writeFile(path, "new contents");
        EXPECT_FALSE(failure) << failure->message;
    }
    EXPECT_EQ(readFile(path), "new contents");
    EXPECT_EQ(temporariesIn(dir), std::vector<std::string>{});
}

#ifdef _WIN32
// A program that keeps the file open without letting it go for the whole
// write: the write fails, saying so, and leaves the old file and no temporary.
TEST(SharedFiles, AFileHeldWithoutSharingStaysAsItWasOnWindows) {
    const std::string dir = freshTempDir("held-locked");
    const std::string path = dir + "/results.txt";
    ASSERT_FALSE(host::writeFile(path, "old contents"));
    {
        const OpenReader reader(path, false);
        ASSERT_TRUE(reader.open());
        const auto failure = host::writeFile(path, "new contents");
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->message.find("cannot write " + path + ": "), 0u) << failure->message;
    }
    EXPECT_EQ(readFile(path), "old contents");
    EXPECT_EQ(temporariesIn(dir), std::vector<std::string>{});
}
#endif

TEST(SharedFiles, TwoNamesOfOneFileAreOneFile) {
    const std::string dir = freshTempDir("two-names");
    const std::string file = dir + "/экран.txt", link = dir + "/второе имя.txt", other = dir + "/другой.txt";
    ASSERT_FALSE(host::writeFile(file, "text"));
    ASSERT_FALSE(host::writeFile(other, "text"));
    fs::create_hard_link(pathOfUtf8(file), pathOfUtf8(link));
    EXPECT_EQ(host::fileIdentity(file), host::fileIdentity(link));
    EXPECT_NE(host::fileIdentity(file), host::fileIdentity(other));
    EXPECT_EQ(host::fileIdentity(dir), host::fileIdentity(dir + "/."));
    // Where nothing is yet, the names are compared.
    EXPECT_EQ(host::fileIdentity(dir + "/новый.png"), host::fileIdentity(dir + "/./новый.png"));
    EXPECT_NE(host::fileIdentity(dir + "/новый.png"), host::fileIdentity(dir + "/новый2.png"));
#ifdef _WIN32
    EXPECT_EQ(host::fileIdentity(dir + "/NEW.png"), host::fileIdentity(dir + "\\new.png"));
    EXPECT_EQ(host::fileIdentity("NUL"), std::nullopt);
    EXPECT_EQ(host::fileIdentity("-"), std::nullopt);
#endif
    const auto conflict = host::sameFileConflict({{"--text", file}, {"--screenshot", other}, {"--shots", link}});
    ASSERT_TRUE(conflict);
    EXPECT_EQ(conflict->message, "--text and --shots name the same file (" + link + "): one would overwrite the other");
}

const std::string kRecordLetters = "abcdefgh";

// Every line once, whole, and one header, whoever appended them.
void expectEveryLineOnce(const std::string& path, int writers, int each, std::size_t length) {
    const auto rows = lines(readFile(path));
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(1 + writers * each));
    EXPECT_EQ(rows[0], "header\r");
    std::vector<int> counts(static_cast<std::size_t>(writers));
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const auto writer = kRecordLetters.find(rows[i].front());
        ASSERT_LT(writer, static_cast<std::size_t>(writers)) << rows[i].substr(0, 20);
        EXPECT_EQ(rows[i], std::string(length, rows[i].front()) + "\r") << i;
        ++counts[writer];
    }
    for (const int count : counts) EXPECT_EQ(count, each);
}

TEST(SharedFiles, WritersAppendingToOneLogAtOnceKeepEveryLineAndOneHeader) {
    const std::string path = freshTempDir("shared-log") + "/класс/results.csv";
    constexpr int kWriters = 4, kEach = 40;
    constexpr std::size_t kLength = 3000;
    std::vector<int> failures(kWriters);
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w)
        writers.emplace_back([&, w] {
            const std::string record = std::string(kLength, kRecordLetters[static_cast<std::size_t>(w)]) + "\r\n";
            for (int i = 0; i < kEach; ++i) {
                bool headerDue = true;
                if (host::appendRecord(path, "header\r\n", record, true, headerDue))
                    ++failures[static_cast<std::size_t>(w)];
            }
        });
    for (auto& writer : writers) writer.join();
    EXPECT_EQ(failures, std::vector<int>(kWriters, 0));
    expectEveryLineOnce(path, kWriters, kEach, kLength);
}

TEST(SharedFiles, OnlyOneRunTakesAShotsFolderByAnyOfItsNames) {
    const std::string dir = freshTempDir("shots-lock") + "/папка";
    const auto open = [](const std::string& folder) {
        return host::ShotsFolder::open(folder, 10, false, host::PictureShape::raw, display::kPalette);
    };
    {
        auto first = open(dir);
        ASSERT_TRUE(first) << first.failure().message;
        const auto second = open(dir + "/.");
        ASSERT_FALSE(second);
        EXPECT_EQ(second.failure().message,
                  "cannot write " + dir + "/.: another surface-tension is writing its shots there");
    }
    // Once the run is over the folder is free again (with the earlier run's
    // index in it, which --force removes).
    const auto third = host::ShotsFolder::open(dir, 10, true, host::PictureShape::raw, display::kPalette);
    EXPECT_TRUE(third) << third.failure().message;
}

}  // namespace

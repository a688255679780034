// The one file writer, the key file's limit and the shots' names, in process.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "host/files/atomic_file.h"
#include "host/keys/key_file.h"
#include "host/pictures/shots_folder.h"
#include "tests/support/headless_run.h"

namespace {

namespace fs = std::filesystem;
using testing_support::freshTempDir;
using testing_support::readFile;

// Counts what lies directly in the folder, hidden files and dangling links too, so a forgotten
// temporary raises the number.
std::size_t entriesIn(const std::string& folder) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST(AtomicFile, AFailedWriteLeavesTheOldFileWholeAndNoTemporary) {
    const auto dir = freshTempDir("files");
    const auto path = dir + "/out.txt";
    // writeFile returns the failure, or nothing when it worked, so ASSERT_FALSE means the file was
    // written.
    ASSERT_FALSE(host::writeFile(path, "old contents"));
    // The callback writes part of the contents before it gives up; the text it returns becomes the
    // failure's reason.
    const auto failure = host::writeFile(path, [](host::FileSink& sink) -> std::optional<std::string> {
        sink.write("half of the new");
        return "the picture cannot be encoded";
    });
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->path, path);
    EXPECT_EQ(failure->reason, "the picture cannot be encoded");
    EXPECT_EQ(readFile(path), "old contents");
    EXPECT_EQ(entriesIn(dir), 1u);
}

TEST(AtomicFile, AReplacedFileKeepsItsPermissionsAndANewOneFollowsTheUmask) {
    const auto dir = freshTempDir("files");
    const auto kept = dir + "/kept.txt";
    ASSERT_FALSE(host::writeFile(kept, "1"));
    ::chmod(kept.c_str(), 0640);
    // The mode was changed between the two writes, so the second has to carry it over. A file made
    // afresh under the usual umask of 022 would have 0644 instead.
    ASSERT_FALSE(host::writeFile(kept, "2"));
    struct stat status {};
    ASSERT_EQ(::stat(kept.c_str(), &status), 0);
    // st_mode also holds the file's type; the mask leaves the permission bits.
    EXPECT_EQ(status.st_mode & 0777, 0640u);
    EXPECT_EQ(readFile(kept), "2");

    // The umask belongs to the whole process, so it is set for this one write and then put back. A
    // new file's 0666 without the bits of 022 is 0644.
    const mode_t mask = ::umask(022);
    ASSERT_FALSE(host::writeFile(dir + "/new.txt", "3"));
    ::umask(mask);
    ASSERT_EQ(::stat((dir + "/new.txt").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0644u);
}

// A new file takes the first name free when it is written, whatever kind of
// entry has the others; when none is left it is nameFor's failure, and nothing
// stays behind.
TEST(AtomicFile, ANewFileTakesTheFirstFreeNameAndReplacesNothing) {
    const auto dir = freshTempDir("files");
    // Offers new-1.txt to new-4.txt and fails from 5 on, which is what ends the search for a name.
    const auto nameFor = [](int number) -> host::Result<std::string> {
        if (number > 4) return host::failureOf("no more names");
        return "new-" + std::to_string(number) + ".txt";
    };
    std::ofstream(dir + "/new-1.txt") << "first";
    // The link points at nothing, so a check that follows links would call this name free, and
    // writing through it would create "nowhere".
    fs::create_symlink("nowhere", dir + "/new-2.txt");
    fs::create_directory(dir + "/new-3.txt");
    const auto written = host::writeNewFile(dir, nameFor, [](host::FileSink& sink) -> std::optional<std::string> {
        if (!sink.write("fourth")) return sink.failure();
        return std::nullopt;
    });
    ASSERT_TRUE(written) << written.failure().message;
    EXPECT_EQ(*written, dir + "/new-4.txt");
    EXPECT_EQ(readFile(dir + "/new-4.txt"), "fourth");
    EXPECT_EQ(readFile(dir + "/new-1.txt"), "first");
    EXPECT_TRUE(fs::is_symlink(dir + "/new-2.txt"));
    EXPECT_FALSE(fs::exists(dir + "/nowhere"));

    // All four names are taken now, so the same call runs into nameFor's failure.
    const auto none = host::writeNewFile(dir, nameFor, [](host::FileSink&) { return std::optional<std::string>(); });
    ASSERT_FALSE(none);
    EXPECT_EQ(none.failure().message, "no more names");
    EXPECT_EQ(entriesIn(dir), 4u) << "a temporary was left";

    // A missing folder is told at the first name; going on would end in "no more names" and hide
    // the cause.
    const auto missing =
        host::writeNewFile(dir + "/missing", nameFor, [](host::FileSink&) { return std::optional<std::string>(); });
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.failure().message, "cannot write " + dir + "/missing/new-1.txt: No such file or directory");
}

// Root rewriting a pupil's file leaves it the pupil's.
TEST(AtomicFile, AFileRootReplacesKeepsItsOwner) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
    const auto dir = freshTempDir("files");
    const auto owned = dir + "/owned.png";
    ASSERT_FALSE(host::writeFile(owned, "1"));
    // The first write made the file root's. Owner and group both change here, and the rewrite must
    // keep both.
    ASSERT_EQ(::chown(owned.c_str(), 65534, 65534), 0);
    ASSERT_FALSE(host::writeFile(owned, "2"));
    struct stat status {};
    ASSERT_EQ(::stat(owned.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, 65534u);
    EXPECT_EQ(status.st_gid, 65534u);
    EXPECT_EQ(readFile(owned), "2");
}

TEST(AtomicFile, FailuresNameTheSystemsReason) {
    const auto dir = freshTempDir("files");
    const auto missing = host::writeFile(dir + "/no/such/folder/x.txt", "x");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->reason, "No such file or directory");
    fs::create_directory(dir + "/folder");
    const auto folder = host::writeFile(dir + "/folder", "x");
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->reason, "Is a directory");
    // The target is relative, so the link leads to itself and following it never ends.
    fs::create_symlink("loop", dir + "/loop");
    const auto loop = host::writeFile(dir + "/loop", "x");
    ASSERT_TRUE(loop);
    EXPECT_EQ(loop->reason, "Too many levels of symbolic links");
    // Just the folder and the link: the failed writes left no temporary, and the first did not
    // create the missing folders.
    EXPECT_EQ(entriesIn(dir), 2u);
}

TEST(AtomicFile, ADanglingLinkIsWrittenAtItsTarget) {
    const auto dir = freshTempDir("files");
    fs::create_directory(dir + "/sub");
    // A relative target counts from the link's own folder, not the working directory. The target
    // does not exist yet, so the write has to create it and leave the link a link.
    fs::create_symlink("sub/target.txt", dir + "/link.txt");
    ASSERT_FALSE(host::writeFile(dir + "/link.txt", "through"));
    EXPECT_TRUE(fs::is_symlink(dir + "/link.txt"));
    EXPECT_EQ(readFile(dir + "/sub/target.txt"), "through");
}

TEST(KeyFile, ReadsUpToTheLimitAndRefusesOneByteMore) {
    const auto dir = freshTempDir("keys");
    // Each blank is one key, so the number of keys read must equal the number of bytes. Binary
    // mode keeps that number exact.
    std::ofstream(dir + "/limit.txt", std::ios::binary) << std::string(host::kKeyFileLimit, ' ');
    std::ofstream(dir + "/over.txt", std::ios::binary) << std::string(host::kKeyFileLimit + 1, ' ');
    const auto atLimit = host::readKeyFile(dir + "/limit.txt");
    ASSERT_TRUE(atLimit) << atLimit.failure().message;
    EXPECT_EQ(atLimit->size(), host::kKeyFileLimit);
    const auto over = host::readKeyFile(dir + "/over.txt");
    ASSERT_FALSE(over);
    EXPECT_NE(over.failure().message.find(dir + "/over.txt"), std::string::npos) << over.failure().message;
    EXPECT_NE(over.failure().message.find("1 MiB"), std::string::npos) << over.failure().message;
}

TEST(ShotsFolder, NamesSortInTheOrderTakenWhateverTheCount) {
    // Numbers are padded to the digits of the largest count, at least four: 3 and 1500 give four,
    // 123456 gives six. Unpadded, "10000" would sort before "9999". For the largest count 20,000
    // names suffice, as they pass from four digits to five.
    for (const std::size_t most : {std::size_t{3}, std::size_t{1500}, std::size_t{123'456}}) {
        std::vector<std::string> names;
        for (int n = 1; n <= static_cast<int>(std::min<std::size_t>(most, 20'000)); ++n)
            names.push_back(host::ShotsFolder::shotName(n, most));
        EXPECT_TRUE(std::is_sorted(names.begin(), names.end())) << most;
        EXPECT_EQ(names.front().size(), std::max<std::size_t>(4, std::to_string(most).size()));
    }
    EXPECT_EQ(host::ShotsFolder::shotName(1, 5), "0001");
}

TEST(ShotsFolder, OnlyTheRunsOwnFilesCountAsAnEarlierRun) {
    // Any number of digits will do before .png or .txt. A temporary counts too: a dot, the file's
    // name, eight characters and .part.
    for (const char* name :
         {"0001.png", "001.txt", "12345.png", "index.tsv", ".0002.png.k3j9x0aa.part", ".index.tsv.abcdefgh.part"})
        EXPECT_TRUE(host::isShotFileName(name)) << name;
    // Near misses: no number, another extension, a letter before the digits, something after the
    // index's name, or .part without the leading dot and the eight characters.
    for (const char* name : {"notes.txt", "0001.jpg", "a001.png", "index.tsv.bak", ".hidden", "0001.png.part"})
        EXPECT_FALSE(host::isShotFileName(name)) << name;
}

}  // namespace

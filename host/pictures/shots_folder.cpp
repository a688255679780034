/*
 * Writes a run's numbered shots into a folder held under a lock, each as a picture, a text dump
 * and an index line. ShotsFolder::open makes the folder, locks it, clears or refuses an earlier
 * run and starts the index, in that order; take then relies on the lock and index it left.
 * isShotFileName decides both which files are cleared and which other paths shotsFolderConflict
 * rejects.
 */
#include "host/pictures/shots_folder.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <regex>

#include "host/files/atomic_file.h"
#include "host/files/utf8_path.h"
#include "host/pictures/screen_picture_file.h"
#include "host/pictures/text_dump.h"

namespace host {

namespace {

namespace fs = std::filesystem;

// Four digits at least, so that names sort in the order taken past 999.
constexpr std::size_t kLeastDigits = 4;
constexpr const char* kIndexName = "index.tsv";

const char* modeName(display::Mode mode) { return mode == display::Mode::text ? "text" : "graphics"; }

// Counts decimal digits by dividing: 0 and 9 give 1, 10000 gives 5.
std::size_t digitsOf(std::size_t n) {
    std::size_t digits = 1;
    while (n >= 10) {
        n /= 10;
        ++digits;
    }
    return digits;
}

}  // namespace

// The whole name must match: 0001.png, index.tsv and .0001.png.ab12.part do, notes.txt does not.
// Whatever is added to these patterns is also deleted when an earlier run is replaced.
bool isShotFileName(std::string_view name) {
    static const std::regex kShotFile(R"((\d+\.(png|txt)|index\.tsv))");
    static const std::regex kTemporary(R"(\.(\d+\.(png|txt)|index\.tsv)\.[a-z0-9]+\.part)");
    const std::string text(name);
    return std::regex_match(text, kShotFile) || std::regex_match(text, kTemporary);
}

Failed shotsFolderConflict(const NamedPath& shots, const std::vector<NamedPath>& paths) {
    const auto folder = fileIdentity(shots.path);
    // Without an identity for the folder there is nothing to compare, so no conflict is reported.
    if (!folder) return std::nullopt;
    for (const auto& named : paths) {
        if (named.option == shots.option) continue;
        const std::filesystem::path path = pathOfUtf8(named.path);
        // A bare name such as 0001.png has an empty parent, which stands for the current folder.
        const auto parent = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
        // Folders are compared by identity, not spelling, so shots and ./shots count as the same
        // one.
        if (fileIdentity(utf8OfPath(parent)) != folder || !isShotFileName(utf8OfPath(path.filename()))) continue;
        Failure conflict = failureOf(named.path, "one would overwrite the other",
                                     named.option + " " + named.path + " is a file of the " + shots.option +
                                         " folder " + shots.path + ": one would overwrite the other");
        conflict.status = display::ExitStatus::badCommandLine;
        return conflict;
    }
    return std::nullopt;
}

std::string ShotsFolder::shotName(int number, std::size_t mostShots) {
    std::string digits = std::to_string(number);
    // The width comes from the largest number expected: with 12000 shots, shot 7 is 00007; with 50
    // it is 0007.
    const std::size_t width = std::max(kLeastDigits, digitsOf(mostShots));
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return digits;
}

ShotsFolder::ShotsFolder(std::string folder, std::size_t mostShots, PictureShape shape, const display::Palette& palette)
    : folder_(std::move(folder)), mostShots_(mostShots), shape_(shape), palette_(&palette) {}

Result<ShotsFolder> ShotsFolder::open(std::string folder, std::size_t mostShots, bool replaceEarlier,
                                      PictureShape shape, const display::Palette& palette) {
    ShotsFolder shots(std::move(folder), mostShots, shape, palette);
    std::error_code ec;
    fs::create_directories(pathOfUtf8(shots.folder_), ec);
    if (ec) return cannotWrite(shots.folder_, ec.message());
    // The lock comes before the clearing, or a second run could delete the files of one still at
    // work.
    auto lock = ShotsFolderLock::take(shots.folder_);
    if (!lock) return lock.failure();
    shots.lock_.emplace(std::move(*lock));
    if (auto failure = shots.clearEarlierRun(replaceEarlier)) return *failure;
    const std::string indexPath = utf8OfPath(pathOfUtf8(shots.folder_) / kIndexName);
    // The index is made after the clearing, since createNew refuses a name that exists.
    auto indexFile = shots.lock_->createNew(kIndexName, indexPath);
    if (!indexFile) return indexFile.failure();
    auto index = ShotsIndex::create(std::move(*indexFile), indexPath);
    if (!index) return index.failure();
    shots.index_.emplace(std::move(*index));
    return shots;
}

Failed ShotsFolder::clearEarlierRun(bool replaceEarlier) {
    std::error_code ec;
    std::vector<fs::path> earlier;
    // Paths are gathered first and removed later, so the folder does not change under the
    // iterator. The loop also stops on an error, which the check after it reports.
    for (fs::directory_iterator it(pathOfUtf8(folder_), ec), end; !ec && it != end; it.increment(ec))
        if (isShotFileName(utf8OfPath(it->path().filename()))) earlier.push_back(it->path());
    if (ec) return cannotWrite(folder_, ec.message());
    if (earlier.empty()) return std::nullopt;
    // Directory order is arbitrary; sorting makes the example in the refusal the first name.
    std::sort(earlier.begin(), earlier.end());
    if (!replaceEarlier) {
        const std::string example = utf8OfPath(earlier.front().filename());
        Failure refused = failureOf(folder_, "it holds an earlier run",
                                    "the shots folder " + folder_ + " holds an earlier run (" + example +
                                        "); --force removes it first");
        refused.status = display::ExitStatus::badCommandLine;
        return refused;
    }
    for (const auto& path : earlier)
        if (!fs::remove(path, ec) && ec) return cannotWrite(utf8OfPath(path), ec.message());
    return std::nullopt;
}

Failed ShotsFolder::take(const display::Machine& machine) {
    // Counted before anything is written, so the first shot is 0001 and a failed shot still uses
    // up its number.
    ++taken_;
    const std::string name = shotName(taken_, mostShots_);
    const fs::path dir = pathOfUtf8(folder_);
    const auto& display = machine.display;
    const auto png = dir / (name + ".png");
    // The flush of the name is left to the single flushNames below, which serves both files.
    if (auto failure =
            writeScreenPicture(utf8OfPath(png), display.framebuffer(), shape_, *palette_, NameFlush::byCaller))
        return failure;
    const auto text = dir / (name + ".txt");
    if (auto failure = writeFile(utf8OfPath(text), textDump(display), NameFlush::byCaller)) return failure;
    // Both names on the disk before the index names them.
    if (auto failure = lock_->flushNames()) return failure;
    char line[64];
    // Shot 3 in text mode at 1234.5 ms gives 0003, 1234.500 and text, separated by tabs.
    std::snprintf(line, sizeof line, "%s\t%.3f\t%s\n", name.c_str(), machine.clock.nowMs(), modeName(display.mode()));
    return index_->add(line);
}

}  // namespace host

#include "host/shots_folder.h"

#include <fcntl.h>
#include <sys/file.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <regex>

#include "host/atomic_file.h"
#include "host/png_image.h"
#include "host/text_dump.h"

namespace host {

namespace {

namespace fs = std::filesystem;

// Four digits at least, so that names sort in the order taken past 999.
constexpr std::size_t kLeastDigits = 4;
constexpr const char* kIndexName = "index.tsv";
constexpr const char* kIndexHeader = "shot\tvirtual_ms\tmode\n";

const char* modeName(display::Mode mode) { return mode == display::Mode::text ? "text" : "graphics"; }

std::size_t digitsOf(std::size_t n) {
    std::size_t digits = 1;
    while (n >= 10) {
        n /= 10;
        ++digits;
    }
    return digits;
}

}  // namespace

bool isShotFileName(std::string_view name) {
    static const std::regex kShotFile(R"((\d+\.(png|txt)|index\.tsv))");
    static const std::regex kTemporary(R"(\.(\d+\.(png|txt)|index\.tsv)\.[a-z0-9]+\.part)");
    const std::string text(name);
    return std::regex_match(text, kShotFile) || std::regex_match(text, kTemporary);
}

std::string ShotsFolder::shotName(int number, std::size_t mostShots) {
    std::string digits = std::to_string(number);
    const std::size_t width = std::max(kLeastDigits, digitsOf(mostShots));
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return digits;
}

ShotsFolder::ShotsFolder(std::string folder, std::size_t mostShots, bool replaceEarlier, PictureShape shape)
    : folder_(std::move(folder)), mostShots_(mostShots), shape_(shape), index_(kIndexHeader) {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) throw FileFailure{folder_, ec.message()};
    lock();
    clearEarlierRun(replaceEarlier);
}

// The index is replaced at every shot, so the lock is on the folder itself,
// which stays.
void ShotsFolder::lock() {
    lock_ = FileDescriptor(::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!lock_.valid()) throw FileFailure{folder_, std::strerror(errno)};
    if (::flock(lock_.get(), LOCK_EX | LOCK_NB) == 0) return;
    if (errno == EWOULDBLOCK) throw FileFailure{folder_, "another surface-tension is writing its shots there"};
    throw FileFailure{folder_, std::strerror(errno)};
}

void ShotsFolder::clearEarlierRun(bool replaceEarlier) {
    std::error_code ec;
    std::vector<fs::path> earlier;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec))
        if (isShotFileName(it->path().filename().string())) earlier.push_back(it->path());
    if (ec) throw FileFailure{folder_, ec.message()};
    if (earlier.empty()) return;
    std::sort(earlier.begin(), earlier.end());
    if (!replaceEarlier) throw EarlierShots{folder_, earlier.front().filename().string()};
    for (const auto& path : earlier)
        if (!fs::remove(path, ec) && ec) throw FileFailure{path.string(), ec.message()};
}

void ShotsFolder::take(const display::Machine& machine) {
    ++taken_;
    const std::string name = shotName(taken_, mostShots_);
    const fs::path dir(folder_);
    const auto& display = machine.display;
    const auto png = dir / (name + ".png");
    std::string reason;
    if (!writePng(png.string(), screenPicture(display.framebuffer(), shape_), reason)) throw FileFailure{png.string(), reason};
    const auto text = dir / (name + ".txt");
    if (auto failure = writeFile(text.string(), textDump(display))) throw *failure;
    char line[64];
    std::snprintf(line, sizeof line, "%s\t%.3f\t%s\n", name.c_str(), machine.clock.nowMs(), modeName(display.mode()));
    index_ += line;
    if (auto failure = writeFile((dir / kIndexName).string(), index_)) throw *failure;
}

}  // namespace host

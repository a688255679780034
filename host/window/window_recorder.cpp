#include "host/window/window_recorder.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "host/files/atomic_file.h"
#include "host/pictures/screenshot_file.h"
#include "host/window/real_now.h"

namespace host {

namespace {

// In the window's title while a recording runs.
constexpr const char* kRecordingNote = "Recording…";

}  // namespace

Failed folderTakesFiles(const std::string& path) {
    auto folder = std::filesystem::path(path).parent_path();
    if (folder.empty()) folder = ".";
    if (::access(folder.c_str(), W_OK | X_OK) == 0) return std::nullopt;
    return cannotWrite(path, std::strerror(errno));
}

WindowRecorder::WindowRecorder(display::Machine& machine, TitleNotes& notes, RecorderSettings settings)
    : machine_(machine), notes_(notes), settings_(std::move(settings)) {
    if (!settings_.recordPath.empty() && settings_.recordFromKey == 0) start(settings_.recordPath);
}

void WindowRecorder::stop() {
    if (!recording_) return;
    const auto file = recording_->finish(machine_.clock.nowNs(), machine_.display.framebuffer());
    recording_.reset();
    notes_.setLasting("", false);
    const auto failure = file ? writeFile(path_, *file) : Failed{cannotWrite(path_, file.failure().reason)};
    if (failure) {
        notes_.tellFailure(*failure);
        return;
    }
    say("the recording is saved in " + path_);
    notes_.note("Saved " + std::filesystem::path(path_).filename().string());
}

void WindowRecorder::toggle() {
    if (recording_) {
        stop();
        return;
    }
    const auto& folder = settings_.picturesFolder;
    if (folder.empty()) {
        notes_.tellFailure(cannotWrite("a recording", "no home folder is known (--output-dir names a folder)"));
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const auto path = freeDatedPath(folder, localNow(), ".gif");
    if (!path) {
        notes_.tellFailure(path.failure());
        return;
    }
    start(path->string());
}

// Starts a recording into `path`, if a file can be made there.
void WindowRecorder::start(const std::string& path) {
    if (auto failure = folderTakesFiles(path)) {
        notes_.tellFailure(*failure);
        return;
    }
    recording_.emplace(settings_.shape);
    path_ = path;
    recording_->begin(machine_.clock.nowNs(), machine_.display.framebuffer());
    waitStartNs_ = realNowNs();
    say("recording into " + path + " (Ctrl+F12 ends it)");
    notes_.setLasting(kRecordingNote, true);
}

void WindowRecorder::keyWait(const ScriptedKeys& keys) {
    if (!recording_ && keys.recordingStartsHere() && !settings_.recordPath.empty()) start(settings_.recordPath);
    if (recording_) recording_->keyWait(machine_.clock.nowNs(), machine_.display.framebuffer());
    waitStartNs_ = realNowNs();
}

void WindowRecorder::waitEnded() {
    // A recording started during the wait holds its first frame from then on.
    if (recording_) recording_->holdWaitingFrame(realNowNs() - waitStartNs_);
}

void WindowRecorder::timeAdvanced(std::int64_t virtualNs) {
    if (recording_) recording_->timeAdvanced(virtualNs, machine_.display.framebuffer());
}

}  // namespace host

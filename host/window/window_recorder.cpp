#include "host/window/window_recorder.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "host/files/atomic_file.h"
#include "host/files/utf8_path.h"
#include "host/pictures/screenshot_file.h"
#include "host/window/real_now.h"

namespace host {

namespace {

// In the window's title while a recording runs.
constexpr const char* kRecordingNote = "Запись в GIF…";

}  // namespace

Failed folderTakesFiles(const std::string& path) {
    auto folder = pathOfUtf8(path).parent_path();
    if (folder.empty()) folder = ".";
#ifdef _WIN32
    // Windows tells who may write into a folder by its access lists, which
    // no quick question answers: a folder that is there takes the file, and
    // the write says so if it cannot.
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec)) return std::nullopt;
    return cannotWrite(path, ec ? ec.message() : std::strerror(ENOTDIR));
#else
    if (::access(folder.c_str(), W_OK | X_OK) == 0) return std::nullopt;
    return cannotWrite(path, std::strerror(errno));
#endif
}

WindowRecorder::WindowRecorder(display::Machine& machine, TitleNotes& notes, RecorderSettings settings)
    : machine_(machine), notes_(notes), settings_(std::move(settings)) {
    if (!settings_.recordPath.empty() && settings_.recordFromKey == 0)
        start(settings_.recordPath, settings_.recordShape);
}

void WindowRecorder::stop() {
    if (!recording_) return;
    const auto file = recording_->finish(machine_.clock.nowNs(), machine_.display.framebuffer());
    recording_.reset();
    notes_.setLasting("", false);
    const auto failure = !file ? Failed{cannotWrite(path_, file.failure().reason)} : write(*file);
    if (failure) {
        notes_.tellFailure(*failure);
        return;
    }
    say("the recording is saved in " + path_);
    notes_.note("Запись сохранена: " + utf8OfPath(pathOfUtf8(path_).filename()));
}

Failed WindowRecorder::write(const std::string& contents) {
    if (!startTime_) return writeFile(path_, contents);
    // Ctrl+F12's recording takes its name only now, when nothing else can take it first.
    const auto path = writeDatedFile(settings_.picturesFolder, *startTime_, ".gif",
                                     [&contents](FileSink& sink) -> std::optional<std::string> {
                                         if (!sink.write(contents)) return sink.failure();
                                         return std::nullopt;
                                     });
    if (!path) return path.failure();
    path_ = utf8OfPath(*path);
    return std::nullopt;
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
    // The name free now; the file is named when it is written, after the time it was started.
    const auto now = localNow();
    const auto path = freeDatedPath(folder, now, ".gif");
    if (!path) {
        notes_.tellFailure(path.failure());
        return;
    }
    start(utf8OfPath(*path), settings_.keyShape, now);
}

// Starts a recording into `path`, if a file can be made there.
void WindowRecorder::start(const std::string& path, RecordingShape shape, std::optional<std::tm> startTime) {
    if (auto failure = folderTakesFiles(path)) {
        notes_.tellFailure(*failure);
        return;
    }
    recording_.emplace(shape, *settings_.palette);
    path_ = path;
    startTime_ = startTime;
    recording_->begin(machine_.clock.nowNs(), machine_.display.framebuffer());
    waitStartNs_ = realNowNs();
    say("recording into " + path + " (Ctrl+F12 ends it)");
    notes_.setLasting(kRecordingNote, true);
}

void WindowRecorder::keyWait(const ScriptedKeys& keys) {
    if (!recording_ && keys.recordingStartsHere() && !settings_.recordPath.empty())
        start(settings_.recordPath, settings_.recordShape);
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

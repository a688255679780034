#include "host/headless_host.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>

#include "app/run_program.h"
#include "display/program_stop.h"
#include "host/png_image.h"
#include "host/results_log.h"
#include "host/text_dump.h"

namespace host {

namespace {

void writeOrThrow(const std::string& path, const std::string& contents) {
    std::string error;
    if (!writeFileAtomically(path, contents, error)) throw OutputFailure{path, error};
}

void writePngOrThrow(const std::string& path, const display::Display& display) {
    std::string error;
    if (!writePng(path, screenImage(display.framebuffer()), error)) throw OutputFailure{path, error};
}

void writeRecordingOrThrow(const std::string& path, ScreenRecording& recording, const display::Machine& machine) {
    std::string file, error;
    if (!recording.finish(machine.clock.nowNs(), machine.display.framebuffer(), file, error))
        throw OutputFailure{path, error};
    writeOrThrow(path, file);
}

const char* modeName(display::Mode mode) { return mode == display::Mode::text ? "text" : "graphics"; }

}  // namespace

HeadlessHost::HeadlessHost(display::Machine& machine, HeadlessSettings settings)
    : machine_(machine), settings_(std::move(settings)) {
    if (!settings_.shotsDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(settings_.shotsDir, ec);
        if (ec) throw OutputFailure{settings_.shotsDir, ec.message()};
        index_ = "shot\tvirtual_ms\tmode\n";
    }
}

void HeadlessHost::keyboardIdle(display::Keyboard& keyboard) {
    if (auto* recording = settings_.recording) {
        const auto now = machine_.clock.nowNs();
        const auto& screen = machine_.display.framebuffer();
        if (!recording->begun() && next_ + 1 >= settings_.recordFromKey) recording->begin(now, screen);
        else recording->keyWait(now, screen);
    }
    if (next_ >= settings_.keys.size()) throw display::ProgramStop{display::ExitStatus::keysRanOut};
    if (!settings_.shotsDir.empty()) takeShot();
    keyboard.press(settings_.keys[next_++]);
}

void HeadlessHost::virtualTimeAdvanced(std::int64_t nowNs) {
    if (settings_.recording) settings_.recording->timeAdvanced(nowNs, machine_.display.framebuffer());
}

void HeadlessHost::takeShot() {
    ++shots_;
    char name[16];
    std::snprintf(name, sizeof name, "%03d", shots_);
    const std::filesystem::path dir(settings_.shotsDir);
    const auto& display = machine_.display;
    writePngOrThrow((dir / (std::string(name) + ".png")).string(), display);
    writeOrThrow((dir / (std::string(name) + ".txt")).string(), textDump(display));
    char line[64];
    std::snprintf(line, sizeof line, "%s\t%.3f\t%s\n", name, machine_.clock.nowMs(), modeName(display.mode()));
    index_ += line;
    writeOrThrow((dir / "index.tsv").string(), index_);
}

display::ExitStatus runHeadless(display::Machine& machine, const HeadlessRun& run) {
    try {
        std::optional<ScreenRecording> recording;
        if (!run.recordPath.empty()) recording.emplace(run.recordShape);
        HeadlessHost host(machine, HeadlessSettings{run.keys, run.shotsDir, recording ? &*recording : nullptr,
                                                    run.recordFromKey});
        if (recording && run.recordFromKey == 0) recording->begin(machine.clock.nowNs(), machine.display.framebuffer());
        std::optional<ResultsLog> results;
        if (!run.resultsPath.empty()) results.emplace(run.resultsPath);
        const display::ExitStatus status =
            app::runProgram(machine, host, recording ? &host : nullptr, results ? &*results : nullptr);
        if (recording) writeRecordingOrThrow(run.recordPath, *recording, machine);
        if (!run.screenshotPath.empty()) writePngOrThrow(run.screenshotPath, machine.display);
        if (!run.textPath.empty()) writeOrThrow(run.textPath, textDump(machine.display));
        return status;
    } catch (const OutputFailure& failure) {
        std::cerr << "surface-tension: cannot write " << failure.path << ": " << failure.reason << '\n';
        return display::ExitStatus::fileUnusable;
    }
}

HeadlessRun headlessRunOf(const Options& options) {
    HeadlessRun run;
    run.keys = options.keys;
    run.shotsDir = options.shotsDir;
    run.screenshotPath = options.screenshotPath;
    run.textPath = options.textPath;
    if (options.resultsPath != "none") run.resultsPath = options.resultsPath;
    run.recordPath = options.recordPath;
    run.recordShape = RecordingShape{options.recordScale, false};
    run.recordFromKey = options.recordFromKey;
    return run;
}

}  // namespace host

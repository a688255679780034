#include "host/headless_host.h"

#include <cstdio>
#include <filesystem>
#include <iostream>

#include "app/run_program.h"
#include "display/program_stop.h"
#include "host/png_image.h"
#include "host/text_dump.h"

namespace host {

namespace {

void writeOrThrow(const std::string& path, const std::string& contents) {
    std::string error;
    if (!writeFileAtomically(path, contents, error)) throw OutputFailure{path, error};
}

void writePngOrThrow(const std::string& path, const display::Display& display, PictureShape shape) {
    std::string error;
    if (!writePng(path, screenPicture(display.framebuffer(), shape), error)) throw OutputFailure{path, error};
}

const char* modeName(display::Mode mode) { return mode == display::Mode::text ? "text" : "graphics"; }

}  // namespace

HeadlessHost::HeadlessHost(display::Machine& machine, HeadlessSettings settings, PictureShape shape)
    : machine_(machine), settings_(std::move(settings)), shape_(shape) {
    if (!settings_.shotsDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(settings_.shotsDir, ec);
        if (ec) throw OutputFailure{settings_.shotsDir, ec.message()};
        index_ = "shot\tvirtual_ms\tmode\n";
    }
}

void HeadlessHost::keyboardIdle(display::Keyboard& keyboard) {
    if (next_ >= settings_.keys.size()) throw display::ProgramStop{display::ExitStatus::keysRanOut};
    if (!settings_.shotsDir.empty()) takeShot();
    keyboard.press(settings_.keys[next_++]);
}

void HeadlessHost::takeShot() {
    ++shots_;
    char name[16];
    std::snprintf(name, sizeof name, "%03d", shots_);
    const std::filesystem::path dir(settings_.shotsDir);
    const auto& display = machine_.display;
    writePngOrThrow((dir / (std::string(name) + ".png")).string(), display, shape_);
    writeOrThrow((dir / (std::string(name) + ".txt")).string(), textDump(display));
    char line[64];
    std::snprintf(line, sizeof line, "%s\t%.3f\t%s\n", name, machine_.clock.nowMs(), modeName(display.mode()));
    index_ += line;
    writeOrThrow((dir / "index.tsv").string(), index_);
}

void writeEndOutputs(const display::Display& display, const HeadlessRun& run, PictureShape shape) {
    if (!run.screenshotPath.empty()) writePngOrThrow(run.screenshotPath, display, shape);
    if (!run.textPath.empty()) writeOrThrow(run.textPath, textDump(display));
}

display::ExitStatus runHeadless(display::Machine& machine, const HeadlessRun& run, PictureShape shape) {
    try {
        HeadlessHost host(machine, HeadlessSettings{run.keys, run.shotsDir}, shape);
        const display::ExitStatus status = app::runProgram(machine, host);
        writeEndOutputs(machine.display, run, shape);
        return status;
    } catch (const OutputFailure& failure) {
        std::cerr << "surface-tension: cannot write " << failure.path << ": " << failure.reason << '\n';
        return display::ExitStatus::fileUnusable;
    }
}

}  // namespace host

// The whole tour, headless: title, text description, the seven pictures of
// the graphic description, a filled-in table with its result, the closing
// picture. In process, as a whole command, and against its peers: a memset of
// as many framebuffer bytes as the tour stores, and of as many as it changes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/run_program.h"
#include "display/machine.h"
#include "host/headless/headless_host.h"
#include "host/keys/key_script.h"

namespace {

constexpr const char* kTourKeys =
    "  "                    // the title's two waits
    "{Enter} "              // the text description
    "{Down}{Enter}       "  // the seven pictures
    "{Down}{Down}{Enter}10{Enter}2{Enter}10{Enter}5{Enter}.1{Enter}.1{Enter}.1{Enter}.1{Down}{Enter} "  // the table
    "{Up}{Enter}";  // the closing picture

void BM_WholeTourInProcess(benchmark::State& state) {
    const auto script = host::keysOfScript(kTourKeys);
    for (auto _ : state) {
        display::Machine machine;
        host::HeadlessRun tour;
        tour.keys = *script;
        const auto status = host::runHeadless(machine, std::move(tour));
        if (status != display::ExitStatus::ended) state.SkipWithError("the tour did not end at the closing picture");
        benchmark::DoNotOptimize(machine.display.framebuffer().data());
    }
    state.counters["keys"] = static_cast<double>(script->size());
}
BENCHMARK(BM_WholeTourInProcess)->Unit(benchmark::kMillisecond);

// Counts, at every advance of the virtual clock (each virtual millisecond),
// the framebuffer bytes that changed since the last one.
class ChangedBytes final : public display::PacingListener {
public:
    explicit ChangedBytes(const display::Machine& machine) : machine_(machine), last_(machine.display.framebuffer()) {}
    void virtualTimeAdvanced(std::int64_t) override {
        const auto& now = machine_.display.framebuffer();
        for (std::size_t i = 0; i < now.size(); ++i) changed_ += now[i] != last_[i];
        last_ = now;
    }
    std::size_t changed() const { return changed_; }

private:
    const display::Machine& machine_;
    display::Framebuffer last_;
    std::size_t changed_ = 0;
};

struct TourFacts {
    std::size_t changedBytes = 0;
    std::size_t storedBytes = 0;
    double virtualSeconds = 0;
};

TourFacts tourFacts() {
    const auto script = host::keysOfScript(kTourKeys);
    display::Machine machine;
    host::ScriptedKeys scripted(*script);
    host::HeadlessHost keys(machine, scripted);
    ChangedBytes counter(machine);
    app::runProgram(machine, keys, &counter);
    return {counter.changed(), static_cast<std::size_t>(machine.display.bytesStored()), machine.clock.nowMs() / 1000};
}

// Writes `bytes` bytes with memset, a framebuffer at a time.
void memsetFramebuffers(std::vector<unsigned char>& framebuffer, std::size_t bytes, int& value) {
    for (std::size_t left = bytes; left > 0;) {
        const std::size_t n = std::min(left, framebuffer.size());
        std::memset(framebuffer.data(), ++value & 15, n);
        benchmark::ClobberMemory();
        left -= n;
    }
}

// The honest peer of the in-process tour: writing as many framebuffer bytes
// as the tour's clearing, text and drawing store (each painted cell, span and
// point counted, whether or not it changed the byte), with memset.
void BM_MemsetOfTheTourStoredBytes(benchmark::State& state) {
    static const TourFacts facts = tourFacts();
    std::vector<unsigned char> framebuffer(display::kScreenWidth * display::kScreenHeight);
    int value = 0;
    for (auto _ : state) memsetFramebuffers(framebuffer, facts.storedBytes, value);
    state.counters["stored_bytes"] = static_cast<double>(facts.storedBytes);
}
BENCHMARK(BM_MemsetOfTheTourStoredBytes)->Unit(benchmark::kMillisecond);

// The peer of the in-process tour: writing as many framebuffer bytes as the
// tour changes, with memset, a framebuffer at a time.
void BM_MemsetOfTheTourChangedBytes(benchmark::State& state) {
    static const TourFacts facts = tourFacts();
    std::vector<unsigned char> framebuffer(display::kScreenWidth * display::kScreenHeight);
    int value = 0;
    for (auto _ : state) memsetFramebuffers(framebuffer, facts.changedBytes, value);
    state.counters["changed_bytes"] = static_cast<double>(facts.changedBytes);
    state.counters["virtual_s"] = facts.virtualSeconds;
}
BENCHMARK(BM_MemsetOfTheTourChangedBytes)->Unit(benchmark::kMillisecond);

void BM_WholeTourCommand(benchmark::State& state) {
    const std::string command =
        std::string("'") + ST_PROGRAM + "' --headless --speed max --keys '" + kTourKeys + "' >/dev/null 2>&1";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) state.SkipWithError("the tour did not end at the closing picture");
    }
}
BENCHMARK(BM_WholeTourCommand)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

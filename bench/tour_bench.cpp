// The whole tour, headless: title, text description, the seven pictures of
// the graphic description, a filled-in table with its result, the closing
// picture. In process, and as a whole command.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "display/machine.h"
#include "host/headless_host.h"
#include "host/key_script.h"

namespace {

constexpr const char* kTourKeys =
    "  "                       // the title's two waits
    "{Enter} "                 // the text description
    "{Down}{Enter}       "     // the seven pictures
    "{Down}{Down}{Enter}10{Enter}2{Enter}10{Enter}5{Enter}.1{Enter}.1{Enter}.1{Enter}.1{Down}{Enter} "  // the table
    "{Up}{Enter}";             // the closing picture

void BM_WholeTourInProcess(benchmark::State& state) {
    const auto script = host::parseKeyScript(kTourKeys);
    for (auto _ : state) {
        display::Machine machine;
        const auto status = host::runHeadless(machine, {script.keys, {}, {}, {}});
        if (status != display::ExitStatus::ended) state.SkipWithError("the tour did not end at the closing picture");
        benchmark::DoNotOptimize(machine.display.framebuffer().data());
    }
}
BENCHMARK(BM_WholeTourInProcess)->Unit(benchmark::kMillisecond);

void BM_WholeTourCommand(benchmark::State& state) {
    const std::string command =
        std::string("'") + ST_PROGRAM + "' --headless --speed max --keys '" + kTourKeys + "' >/dev/null 2>&1";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) state.SkipWithError("the tour did not end at the closing picture");
    }
}
BENCHMARK(BM_WholeTourCommand)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

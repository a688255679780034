// libFuzzer target: the whole program from start-up, typing the keys that the
// input decodes to (fuzz/key_bytes.h), on a fresh machine each time. A run
// must end with the program's end (status 0) or with the keys running out
// while it waits (status 3), never crash or trip a sanitizer or a display
// argument check, never stop asking for keys for longer than the budget, and
// leave every screen it waits on sane.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>

#include "fuzz/guarded_session.h"
#include "fuzz/key_bytes.h"
#include "fuzz/screen_check.h"

namespace {

[[noreturn]] void fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "st_fuzz_keys: %s: %s\n", what, detail.c_str());
    std::abort();
}

void checkScreen(const display::Display& display, bool checkPixels, const char* when) {
    if (const auto fault = fuzz::screenFault(display, checkPixels); !fault.empty()) fail(when, fault);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto keys = fuzz::decodeKeyBytes(std::span(data, size));
    const auto machine = std::make_unique<display::Machine>();
    const auto result = fuzz::runSession(*machine, keys, [](const display::Machine& m) {
        checkScreen(m.display, false, "a screen waiting for a key is not sane");
    });
    if (result.ranAway)
        fail("the program stopped asking for keys",
             "no key poll for " + std::to_string(fuzz::kKeyWaitBudgetNs / 1'000'000'000) + " s of virtual time, at " +
                 std::to_string(result.ranAwayAtNs / 1'000'000) + " ms, after " + std::to_string(result.keysDelivered) +
                 " keys");
    if (result.exitStatus != display::ExitStatus::ended && result.exitStatus != display::ExitStatus::keysRanOut)
        fail("unexpected exit status", std::to_string(display::exitCode(result.exitStatus)));
    checkScreen(machine->display, true, "the last screen is not sane");
    return 0;
}

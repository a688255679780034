// libFuzzer target: what comes from outside the program before it runs. The
// first byte chooses what the rest is:
//   0  a key script (bit 2 of the first byte: as read from a key file)
//   1  a command line, its arguments separated by NUL bytes
//   2  a speed and four times for the window's pacer (raw bytes)
// A key script that is accepted must be well-formed UTF-8 and read back the
// same from its --keys notation; every message must be printable text; an
// accepted command line's speed is in range; the pacer never overflows
// (UndefinedBehaviorSanitizer checks its float conversions) nor waits a
// negative time.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "display/cp866.h"
#include "fuzz/key_bytes.h"
#include "host/command/options.h"
#include "host/keys/key_script.h"
#include "host/keys/printable_text.h"
#include "host/realtime/real_time_pacer.h"

namespace {

constexpr std::size_t kMostArguments = 16;

[[noreturn]] void fail(const char* what, std::string_view detail) {
    std::fprintf(stderr, "st_fuzz_command_line: %s: %s\n", what, host::printable(detail, 200).c_str());
    std::abort();
}

// Well-formed UTF-8 as the Unicode standard tables it: for each lead byte,
// the range of the byte after it, and how many continuation bytes follow.
struct Utf8Row {
    unsigned char leadLow, leadHigh, secondLow, secondHigh;
    int continuations;
};
constexpr Utf8Row kUtf8Rows[] = {
    {0xC2, 0xDF, 0x80, 0xBF, 1}, {0xE0, 0xE0, 0xA0, 0xBF, 2}, {0xE1, 0xEC, 0x80, 0xBF, 2}, {0xED, 0xED, 0x80, 0x9F, 2},
    {0xEE, 0xEF, 0x80, 0xBF, 2}, {0xF0, 0xF0, 0x90, 0xBF, 3}, {0xF1, 0xF3, 0x80, 0xBF, 3}, {0xF4, 0xF4, 0x80, 0x8F, 3},
};

bool wellFormedUtf8(std::string_view text) {
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = at(i);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        const Utf8Row* row = nullptr;
        for (const auto& r : kUtf8Rows)
            if (lead >= r.leadLow && lead <= r.leadHigh) row = &r;
        if (!row || i + static_cast<std::size_t>(row->continuations) >= text.size()) return false;
        if (at(i + 1) < row->secondLow || at(i + 1) > row->secondHigh) return false;
        for (int k = 2; k <= row->continuations; ++k)
            if ((at(i + static_cast<std::size_t>(k)) & 0xC0) != 0x80) return false;
        i += 1 + static_cast<std::size_t>(row->continuations);
    }
    return true;
}

void checkPrintable(std::string_view message) {
    if (!wellFormedUtf8(message)) fail("a message is not UTF-8", message);
    for (const char c : message)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) fail("a message holds a control character", message);
}

void fuzzKeyScript(std::string_view script, bool fromFile) {
    const auto parsed = host::keysOfScript(script, fromFile);
    checkPrintable(host::printable(script));
    if (!parsed) {
        checkPrintable(parsed.failure().message);
        if (parsed.failure().message.empty()) fail("a refused script says nothing", script);
        return;
    }
    if (!wellFormedUtf8(script)) fail("a script that is not UTF-8 was accepted", script);
    const auto texts = parsed->texts();
    const auto again = host::keysOfScript(fuzz::keyScriptOf(texts));
    if (!again || *again != *parsed) fail("the keys do not read back", script);
}

void fuzzPacer(double speed, std::span<const std::int64_t, 4> times) {
    host::RealTimePacer pacer(speed);
    pacer.restart(times[0], times[1]);
    if (pacer.waitNs(times[2], times[3]) < 0) fail("a negative wait", std::to_string(speed));
    if (pacer.waitNs(times[3], times[2]) < 0) fail("a negative wait", std::to_string(speed));
}

constexpr std::int64_t kExtremeTimes[] = {0, 1, -1, INT64_MAX, INT64_MIN, 1'000'000'000};

void fuzzCommandLine(std::string_view text) {
    std::vector<std::string> arguments = {"surface-tension"};
    std::size_t start = 0;
    while (start <= text.size() && arguments.size() <= kMostArguments) {
        const std::size_t end = std::min(text.find('\0', start), text.size());
        arguments.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    std::vector<char*> argv;
    for (auto& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::ostringstream err;
    auto* const before = std::cerr.rdbuf(err.rdbuf());
    const auto parsed = host::parseCommandLine(static_cast<int>(arguments.size()), argv.data());
    std::cerr.rdbuf(before);
    if (!parsed.options) return;
    const double speed = parsed.options->speed;
    if (speed != 0 && !(speed >= host::kSlowestSpeed && speed <= host::kFastestSpeed))
        fail("a speed out of range was accepted", std::to_string(speed));
    for (const auto a : kExtremeTimes)
        for (const auto b : kExtremeTimes) fuzzPacer(speed, std::array<std::int64_t, 4>{a, b, b, a});
}

void fuzzRawPacer(std::span<const std::uint8_t> bytes) {
    struct Raw {
        double speed;
        std::int64_t times[4];
    } raw{};
    std::memcpy(&raw, bytes.data(), std::min(bytes.size(), sizeof raw));
    fuzzPacer(raw.speed, raw.times);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Help and version go to stdout: not to the fuzzer's log.
    std::cout.setstate(std::ios::badbit);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 3) {
    case 0:
        fuzzKeyScript(rest, (data[0] & 4) != 0);
        break;
    case 1:
        fuzzCommandLine(rest);
        break;
    default:
        fuzzRawPacer(std::span(data + 1, size - 1));
        break;
    }
    return 0;
}

// Checks the window mapping's double formulation (display::toWholeProduct)
// against the product formed with a 64-bit mantissa (x87 long double),
// which it replaced: for every finite float offset and each scale factor of
// the program's logical window (0, 0)-(350, 200), both must give the same
// whole number wherever that number is a pixel coordinate at all (|n| < 2^31).
// Not a test: it runs for minutes. Its last run is recorded in
// BENCHMARKS.md.   mapping_check [threads]
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <thread>
#include <vector>

#include "display/display.h"
#include "display/rounding.h"

static_assert(std::numeric_limits<long double>::digits == 64, "the reference is the x87 extended product");

namespace {

struct Scale {
    const char* name;
    double factor;
};

void check(const Scale& scale, unsigned threads) {
    std::atomic<std::uint64_t> checked{0};
    std::atomic<std::uint64_t> outside{0};
    std::atomic<std::uint64_t> differ{0};
    std::atomic<std::uint64_t> halves{0};
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back([&, t] {
            for (std::uint64_t i = t; i <= 0xffffffffULL; i += threads) {
                const float value = std::bit_cast<float>(static_cast<std::uint32_t>(i));
                if (!std::isfinite(value)) continue;
                const double offset = value;  // the window's corner is 0
                const long double reference =
                    std::rint(static_cast<long double>(offset) * static_cast<long double>(scale.factor));
                if (std::fabs(reference) >= 2147483648.0L) {
                    ++outside;
                    continue;
                }
                const double product = offset * scale.factor;
                if (std::fabs(product - std::trunc(product)) == 0.5) ++halves;
                ++checked;
                if (display::toWholeProduct(offset, scale.factor) != static_cast<int>(reference)) {
                    if (differ++ < 10) std::printf("  differs at %a\n", static_cast<double>(value));
                }
            }
        });
    for (auto& thread : pool) thread.join();
    std::printf("%s (%.17g): %llu floats checked, %llu beyond int, %llu double products on a half, %llu differ\n",
                scale.name, scale.factor, static_cast<unsigned long long>(checked.load()),
                static_cast<unsigned long long>(outside.load()), static_cast<unsigned long long>(halves.load()),
                static_cast<unsigned long long>(differ.load()));
}

}  // namespace

int main(int argc, char** argv) {
    const unsigned threads = argc > 1 ? static_cast<unsigned>(std::atoi(argv[1])) : 2;
    // As Display::setLogicalWindow forms them for the program's window.
    const Scale scales[] = {
        {"x and radius: 639 / 350", (display::kScreenWidth - 1) / (350.0 - 0.0)},
        {"y: 349 / 200", (display::kScreenHeight - 1) / (200.0 - 0.0)},
    };
    const auto start = std::chrono::steady_clock::now();
    for (const auto& scale : scales) check(scale, threads);
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%.0f s with %u threads\n", seconds, threads);
}

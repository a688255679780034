// Checks the portable number conversions against the C++ library's own
// (std::to_chars, std::from_chars) where the library has them:
//  - the exact decimal expansion of every positive finite float, which the
//    cells and the result line round from (the sign is written apart);
//  - parseNumber of every cell text of 1 to 7 characters of "0123456789.".
// Not a test: it runs for minutes. Its last run is recorded in
// BENCHMARKS.md.   number_check [threads]
#include <atomic>
#include <bit>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "table/exact_decimal.h"
#include "table/number_format.h"

namespace {

// The library's expansion: 120 digits after the first are exact for a float.
table::ExactDecimal libraryExpansion(float value) {
    char buffer[160];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value), std::chars_format::scientific, 120);
    const std::string text(buffer, result.ptr);
    const auto e = text.find('e');
    table::ExactDecimal out;
    out.digits = text.substr(0, 1) + text.substr(2, e - 2);
    while (out.digits.size() > 1 && out.digits.back() == '0') out.digits.pop_back();
    out.firstPower = std::stoi(text.substr(e + 1));
    return out;
}

// The cell reading rule with the library's conversion.
float libraryParse(const std::string& text) {
    std::string whole;
    std::string fraction;
    bool pointSeen = false;
    for (const char c : text) {
        if (c == '.' && !pointSeen) {
            pointSeen = true;
        } else if (c >= '0' && c <= '9') {
            (pointSeen ? fraction : whole) += c;
        } else {
            break;
        }
    }
    if (whole.empty() && fraction.empty()) return 0;
    const std::string number = (whole.empty() ? "0" : whole) + "." + (fraction.empty() ? "0" : fraction);
    float value = 0;
    std::from_chars(number.data(), number.data() + number.size(), value);
    return value;
}

struct Tally {
    std::atomic<std::uint64_t> checked{0};
    std::atomic<std::uint64_t> differ{0};
};

template <typename Work>
void inParallel(unsigned threads, std::uint64_t count, Work work) {
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back([=] {
            for (std::uint64_t i = t; i < count; i += threads) work(i);
        });
    for (auto& thread : pool) thread.join();
}

void checkExpansions(unsigned threads) {
    Tally tally;
    constexpr std::uint64_t kPositiveFinite = 0x7f800000;  // 0x00000001 .. 0x7f7fffff
    inParallel(threads, kPositiveFinite - 1, [&](std::uint64_t i) {
        const float value = std::bit_cast<float>(static_cast<std::uint32_t>(i + 1));
        const auto ours = table::exactDecimal(value);
        const auto theirs = libraryExpansion(value);
        ++tally.checked;
        if (ours.digits != theirs.digits || ours.firstPower != theirs.firstPower) {
            if (tally.differ++ < 10) std::printf("  differs: %a\n", static_cast<double>(value));
        }
    });
    std::printf("expansions of positive finite floats: %llu checked, %llu differ\n",
                static_cast<unsigned long long>(tally.checked), static_cast<unsigned long long>(tally.differ));
}

void checkCellTexts(unsigned threads) {
    static constexpr char kAlphabet[] = "0123456789.";
    constexpr std::uint64_t kLetters = 11;
    Tally tally;
    for (int length = 1; length <= 7; ++length) {
        std::uint64_t count = 1;
        for (int i = 0; i < length; ++i) count *= kLetters;
        inParallel(threads, count, [&](std::uint64_t index) {
            std::string text(static_cast<std::size_t>(length), '0');
            for (int i = 0; i < length; ++i, index /= kLetters)
                text[static_cast<std::size_t>(i)] = kAlphabet[index % kLetters];
            const float ours = table::parseNumber(text);
            const float theirs = libraryParse(text);
            ++tally.checked;
            if (std::bit_cast<std::uint32_t>(ours) != std::bit_cast<std::uint32_t>(theirs)) {
                if (tally.differ++ < 10) std::printf("  differs: \"%s\"\n", text.c_str());
            }
        });
    }
    std::printf("cell texts of 1 to 7 characters: %llu checked, %llu differ\n",
                static_cast<unsigned long long>(tally.checked), static_cast<unsigned long long>(tally.differ));
}

}  // namespace

int main(int argc, char** argv) {
    const unsigned threads = argc > 1 ? static_cast<unsigned>(std::atoi(argv[1])) : 2;
    const auto start = std::chrono::steady_clock::now();
    checkCellTexts(threads);
    checkExpansions(threads);
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%.0f s with %u threads\n", seconds, threads);
}

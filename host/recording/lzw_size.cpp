/*
 * Runs the LZW dictionary over the pixels and adds up code widths instead of writing bits. The
 * table is indexed by a string's code and the next pixel, and a generation stamp tells live
 * entries from stale ones. Table and generation outlive a call, so the memory is reused and each
 * count begins by moving to a new generation.
 */
#include "host/recording/lzw_size.h"

#include <algorithm>

namespace host {

namespace {

constexpr int kPixelBits = 4;
constexpr int kSymbols = 1 << kPixelBits;
constexpr int kClearCode = kSymbols;
constexpr int kEndCode = kSymbols + 1;
constexpr int kFirstFreeCode = kSymbols + 2;
constexpr int kLastCode = 4095;  // codes have at most 12 bits
constexpr std::size_t kSubBlockBytes = 255;
constexpr int kCodeBits = 12;
constexpr std::uint32_t kCodeMask = (1u << kCodeBits) - 1;
constexpr std::uint32_t kGenerations = 1u << (32 - kCodeBits);

// The code widths as the encoder writes them: each code is as wide as the
// next free code needs, from one bit more than a pixel's up to 12.
struct CodeStream {
    std::size_t bits = 0;
    int width = kPixelBits + 1;
    int nextCode = kFirstFreeCode;

    void put(int code) {
        bits += static_cast<std::size_t>(width);
        // The width grows after the code is counted: once nextCode has reached 32, this code still
        // takes 5 bits and the next takes 6.
        if (nextCode >= (1 << width) && code <= kLastCode) ++width;
    }
    void restart() {
        nextCode = kFirstFreeCode;
        width = kPixelBits + 1;
    }
};

}  // namespace

void LzwSize::clearDictionary() {
    // New entries are zero, and a live generation is at least 1, so an untouched entry never
    // matches.
    if (entries_.empty()) entries_.resize(static_cast<std::size_t>(kLastCode + 1) * kSymbols);
    if (++generation_ == kGenerations) {  // the stamps wrap: forget them all
        std::fill(entries_.begin(), entries_.end(), 0);
        generation_ = 1;
    }
}

std::size_t LzwSize::imageDataBytes(const std::vector<std::uint8_t>& pixels) {
    clearDictionary();
    CodeStream stream;
    stream.put(kClearCode);
    if (!pixels.empty()) {
        // Masked to 4 bits so that the table index stays in range whatever the input.
        int current = pixels[0] & (kSymbols - 1);
        for (std::size_t i = 1; i < pixels.size(); ++i) {
            const int pixel = pixels[i] & (kSymbols - 1);
            auto& entry = entries_[static_cast<std::size_t>(current) * kSymbols + static_cast<std::size_t>(pixel)];
            if (entry >> kCodeBits == generation_) {
                current = static_cast<int>(entry & kCodeMask);
                continue;
            }
            stream.put(current);
            current = pixel;
            if (stream.nextCode >= kLastCode) {
                // The clear code is counted at the old width, so it must come before restart. The
                // pixel in current is kept and begins the first string of the new dictionary.
                stream.put(kClearCode);
                stream.restart();
                clearDictionary();
            } else {
                entry = generation_ << kCodeBits | static_cast<std::uint32_t>(stream.nextCode++);
            }
        }
        stream.put(current);
    }
    stream.put(kEndCode);
    const std::size_t bytes = (stream.bits + 7) / 8;
    // One length byte for each 255 bytes begun: 256 bytes need 2, which makes 260 with the code
    // size and the terminator.
    const std::size_t lengths = (bytes + kSubBlockBytes - 1) / kSubBlockBytes;
    return 1 + bytes + lengths + 1;
}

}  // namespace host

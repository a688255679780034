#include "host/command/console_text.h"

namespace host {

namespace {

// The length of the sequence a lead byte starts; 1 for anything else.
std::size_t sequenceLength(unsigned char byte) {
    if (byte >= 0xf0 && byte <= 0xf4) return 4;
    if (byte >= 0xe0 && byte <= 0xef) return 3;
    if (byte >= 0xc2 && byte <= 0xdf) return 2;
    return 1;
}

bool isContinuation(unsigned char byte) { return (byte & 0xc0) == 0x80; }

}  // namespace

std::size_t wholeUtf8Length(std::string_view bytes) {
    const std::size_t size = bytes.size();
    // The last lead byte among the last three, and whether its sequence is short of bytes.
    for (std::size_t back = 1; back <= 3 && back <= size; ++back) {
        const auto byte = static_cast<unsigned char>(bytes[size - back]);
        if (isContinuation(byte)) continue;
        return sequenceLength(byte) > back ? size - back : size;
    }
    return size;
}

}  // namespace host

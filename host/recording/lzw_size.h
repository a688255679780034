// How many bytes GIF's LZW makes of a frame's pixels, counted as giflib
// writes them without writing them: the recording tries a frame's ways of
// marking its unchanged pixels and keeps the one that takes the fewest.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace host {

class LzwSize {
public:
    // The bytes of an image's data for colour numbers of 4 bits: the code
    // size byte, the sub-blocks with their lengths and the terminator.
    std::size_t imageDataBytes(const std::vector<std::uint8_t>& pixels);

private:
    void clearDictionary();

    // For a string's code followed by one more pixel: the longer string's
    // code in the low 12 bits, and above them the generation of the
    // dictionary it belongs to (one a clear), so that clearing it is
    // counting one more.
    std::vector<std::uint32_t> entries_;
    std::uint32_t generation_ = 0;
};

}  // namespace host

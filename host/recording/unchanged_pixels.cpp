#include "host/recording/unchanged_pixels.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "display/palette.h"

namespace host {

namespace {

constexpr int kColours = static_cast<int>(std::tuple_size_v<display::Palette>);
using Pixels = std::vector<std::uint8_t>;

// The lowest colour number that no changed pixel has; GifFrame::kOpaque when
// they have every one.
int colourNoChangedPixelHas(const Pixels& colours, const std::vector<bool>& unchanged) {
    std::array<bool, kColours> used{};
    for (std::size_t i = 0; i < colours.size(); ++i)
        if (!unchanged[i]) used[colours[i] % kColours] = true;
    const auto free = std::find(used.begin(), used.end(), false);
    return free == used.end() ? GifFrame::kOpaque : static_cast<int>(free - used.begin());
}

// Every unchanged pixel transparent.
Pixels allUnchangedTransparent(const Pixels& colours, const std::vector<bool>& unchanged, std::uint8_t transparent) {
    Pixels marked = colours;
    for (std::size_t i = 0; i < marked.size(); ++i)
        if (unchanged[i]) marked[i] = transparent;
    return marked;
}

// Each run of unchanged pixels (in the order they are written, row after
// row) transparent, but for a run all of the colour of the pixel before it,
// which goes on as it is. The pixel before a run is a changed one, so no
// pixel painted has the transparent colour number.
Pixels runsTransparentUnlessTheyGoOn(const Pixels& colours, const std::vector<bool>& unchanged,
                                     std::uint8_t transparent) {
    Pixels marked = colours;
    std::size_t i = 0;
    while (i < marked.size()) {
        if (!unchanged[i]) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < marked.size() && unchanged[end]) ++end;
        const bool goesOn = i > 0 && std::all_of(colours.begin() + static_cast<std::ptrdiff_t>(i),
                                                 colours.begin() + static_cast<std::ptrdiff_t>(end),
                                                 [&](std::uint8_t c) { return c == colours[i - 1]; });
        if (!goesOn)
            std::fill(marked.begin() + static_cast<std::ptrdiff_t>(i),
                      marked.begin() + static_cast<std::ptrdiff_t>(end), transparent);
        i = end;
    }
    return marked;
}

}  // namespace

void UnchangedPixels::makeTransparent(GifFrame& frame, const std::vector<bool>& unchanged) {
    if (std::find(unchanged.begin(), unchanged.end(), true) == unchanged.end()) return;
    const int transparent = colourNoChangedPixelHas(frame.colours, unchanged);
    if (transparent == GifFrame::kOpaque) return;
    const auto colour = static_cast<std::uint8_t>(transparent);
    std::size_t fewest = lzw_.imageDataBytes(frame.colours);
    for (auto&& marked : {allUnchangedTransparent(frame.colours, unchanged, colour),
                          runsTransparentUnlessTheyGoOn(frame.colours, unchanged, colour)}) {
        const std::size_t bytes = lzw_.imageDataBytes(marked);
        if (bytes >= fewest) continue;
        fewest = bytes;
        frame.colours = std::move(marked);
        frame.transparentColour = transparent;
    }
}

}  // namespace host

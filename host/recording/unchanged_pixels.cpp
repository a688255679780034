#include "host/recording/unchanged_pixels.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

#include "display/palette.h"

namespace host {

namespace {

constexpr int kColours = static_cast<int>(std::tuple_size_v<display::Palette>);
using Pixels = std::vector<std::uint8_t>;

// The lowest colour number that no changed pixel has; GifFrame::kOpaque when
// they have every one.
int colourNoChangedPixelHas(const Pixels& colours, const UnchangedMask& unchanged) {
    std::array<bool, kColours> used{};
    for (std::size_t i = 0; i < colours.size(); ++i)
        if (!unchanged[i]) used[colours[i] % kColours] = true;
    const auto free = std::find(used.begin(), used.end(), false);
    return free == used.end() ? GifFrame::kOpaque : static_cast<int>(free - used.begin());
}

// Each run of unchanged pixels transparent, but for a run all of the colour
// of the pixel before it, which goes on as it is. (All of them transparent
// is smaller for hardly any frame.) The pixel before a run is a changed one,
// so no pixel painted has the transparent colour number.
Pixels runsTransparentUnlessTheyGoOn(const Pixels& colours, const UnchangedMask& unchanged, std::uint8_t transparent) {
    Pixels marked = colours;
    std::size_t i = 0;
    while (i < marked.size()) {
        if (!unchanged[i]) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < marked.size() && unchanged[end]) ++end;
        const auto from = static_cast<std::ptrdiff_t>(i), to = static_cast<std::ptrdiff_t>(end);
        const bool goesOn = i > 0 && std::all_of(colours.begin() + from, colours.begin() + to,
                                                 [&](std::uint8_t c) { return c == colours[i - 1]; });
        if (!goesOn) std::fill(marked.begin() + from, marked.begin() + to, transparent);
        i = end;
    }
    return marked;
}

// Every `step`-th pixel of every `step`-th row: a picture enlarged `step`
// times as it was before, near enough to weigh one way against another.
Pixels everyStepth(const Pixels& pixels, std::size_t width, std::size_t step) {
    if (step <= 1) return pixels;
    Pixels sample;
    sample.reserve(pixels.size() / (step * step) + width);
    for (std::size_t row = 0; row < pixels.size(); row += width * step)
        for (std::size_t x = 0; x < width; x += step) sample.push_back(pixels[row + x]);
    return sample;
}

}  // namespace

void UnchangedPixels::makeTransparent(GifFrame& frame, const UnchangedMask& unchanged, int scale) {
    if (std::find(unchanged.begin(), unchanged.end(), 1) == unchanged.end()) return;
    const int transparent = colourNoChangedPixelHas(frame.colours, unchanged);
    if (transparent == GifFrame::kOpaque) return;
    Pixels marked = runsTransparentUnlessTheyGoOn(frame.colours, unchanged, static_cast<std::uint8_t>(transparent));
    const auto width = static_cast<std::size_t>(frame.rect.width), step = static_cast<std::size_t>(scale);
    if (lzw_.imageDataBytes(everyStepth(marked, width, step)) >=
        lzw_.imageDataBytes(everyStepth(frame.colours, width, step)))
        return;
    frame.colours = std::move(marked);
    frame.transparentColour = transparent;
}

}  // namespace host

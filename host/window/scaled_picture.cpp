/*
 * Scales the palette-indexed screen to a picture of any size by way of a whole-number enlargement,
 * which keeps pixel interiors sharp and blends only near their edges. The constructor works out
 * once, for each picture column and row, which two screen lines it samples and with what weight.
 * Painting then maps a changed screen part to the picture pixels that depend on it and recomputes
 * just those.
 */
#include "host/window/scaled_picture.h"

#include <algorithm>

#include "host/realtime/window_geometry.h"

namespace host {

namespace {

using Sample = ScaledPicture::Sample;
constexpr int kOne = ScaledPicture::kWeightOne;

// `to` picture lines sampling `enlarged` lines at their centres, each
// enlarged line being `factor` copies of one screen line.
std::vector<Sample> samplesFor(int enlarged, int factor, int to) {
    std::vector<Sample> samples(static_cast<std::size_t>(std::max(to, 0)));
    // Positions are clamped to the centres of the first and last enlarged lines, so the picture's
    // borders take the edge colour unblended.
    const long long last = static_cast<long long>(enlarged - 1) * kOne;
    for (int i = 0; i < to; ++i) {
        // ((i + 0.5) * enlarged / to - 0.5) in 1/kOne of an enlarged line.
        const long long at = std::clamp((2LL * i + 1) * enlarged * kOne / (2LL * to) - kOne / 2, 0LL, last);
        const int first = static_cast<int>(at / kOne);
        const int second = std::min(first + 1, enlarged - 1);
        samples[static_cast<std::size_t>(i)] = {first / factor, second / factor, static_cast<int>(at % kOne)};
    }
    return samples;
}

// The first and the last picture line whose samples touch screen lines
// `from` to `to` (both included); lines sample in order, so they are all
// the lines between.
std::pair<int, int> linesTouching(const std::vector<Sample>& samples, int from, int to) {
    const auto firstTouching = std::find_if(samples.begin(), samples.end(),
                                            [&](const Sample& s) { return s.second >= from && s.first <= to; });
    // The last before the first marks an empty range, which reachOf turns into an empty rectangle.
    if (firstTouching == samples.end()) return {0, -1};
    auto lastTouching = firstTouching;
    for (auto it = firstTouching; it != samples.end() && it->first <= to; ++it)
        if (it->second >= from) lastTouching = it;
    return {static_cast<int>(firstTouching - samples.begin()), static_cast<int>(lastTouching - samples.begin())};
}

// The result is left scaled up by kOne, so two passes scale by kOne squared, which smoothed
// divides out once at the end.
int mix(int a, int b, int weight) { return a * (kOne - weight) + b * weight; }

// Channels are not masked, so each must be within 0 to 255 or it spills into its neighbour.
std::uint32_t argb(int r, int g, int b) {
    return 0xFF000000u | (static_cast<std::uint32_t>(r) << 16) | (static_cast<std::uint32_t>(g) << 8) |
           static_cast<std::uint32_t>(b);
}

// The four screen pixels' colours smoothed by the two weights.
std::uint32_t smoothed(const display::Rgb (&c)[4], int across, int down) {
    const auto channel = [&](auto part) {
        const int top = mix(part(c[0]), part(c[1]), across);
        const int bottom = mix(part(c[2]), part(c[3]), across);
        // Adding half the divisor rounds to nearest. A channel value times kOne squared has to fit
        // an int.
        return (top * (kOne - down) + bottom * down + kOne * kOne / 2) / (kOne * kOne);
    };
    return argb(channel([](const display::Rgb& x) { return x.r; }), channel([](const display::Rgb& x) { return x.g; }),
                channel([](const display::Rgb& x) { return x.b; }));
}

}  // namespace

// A size without area leaves the tables and pixels empty, and reachOf then finds nothing to paint.
ScaledPicture::ScaledPicture(Size size) : size_(size) {
    if (size.width <= 0 || size.height <= 0) {
        size_ = {};
        return;
    }
    constexpr Size kScreen{display::kScreenWidth, display::kScreenHeight};
    const Size enlarged = integerScaledSize(kScreen, size);
    columns_ = samplesFor(enlarged.width, enlarged.width / kScreen.width, size.width);
    rows_ = samplesFor(enlarged.height, enlarged.height / kScreen.height, size.height);
    pixels_.assign(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height), argb(0, 0, 0));
}

// Blending makes the reach wider than the part itself: in the 1280 to 1600 case above, screen
// column 1 alone touches picture columns 2 to 5.
Rect ScaledPicture::reachOf(Rect screenPart) const {
    if (screenPart.width <= 0 || screenPart.height <= 0) return {};
    const auto [left, right] = linesTouching(columns_, screenPart.x, screenPart.x + screenPart.width - 1);
    const auto [top, bottom] = linesTouching(rows_, screenPart.y, screenPart.y + screenPart.height - 1);
    if (right < left || bottom < top) return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

// Pixels outside the returned rectangle keep their former colours, so a new palette needs the
// whole screen as screenPart.
Rect ScaledPicture::paint(const display::Framebuffer& screen, Rect screenPart, const display::Palette& palette) {
    const Rect part = reachOf(screenPart);
    const auto indexAt = [&](int x, int y) {
        // The mask keeps the index within 0 to 15, whatever the high bits of the screen byte hold.
        return screen[static_cast<std::size_t>(y) * display::kScreenWidth + static_cast<std::size_t>(x)] & 15;
    };
    for (int y = part.y; y < part.y + part.height; ++y) {
        const Sample& row = rows_[static_cast<std::size_t>(y)];
        std::uint32_t* out = pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(size_.width);
        for (int x = part.x; x < part.x + part.width; ++x) {
            const Sample& column = columns_[static_cast<std::size_t>(x)];
            const int corners[4] = {indexAt(column.first, row.first), indexAt(column.second, row.first),
                                    indexAt(column.first, row.second), indexAt(column.second, row.second)};
            // Four equal indices would blend to the same colour, so the arithmetic is skipped for
            // them.
            const bool flat = corners[0] == corners[1] && corners[0] == corners[2] && corners[0] == corners[3];
            const display::Rgb& only = palette[static_cast<std::size_t>(corners[0])];
            if (flat) {
                out[x] = argb(only.r, only.g, only.b);
                continue;
            }
            const display::Rgb c[4] = {only, palette[static_cast<std::size_t>(corners[1])],
                                       palette[static_cast<std::size_t>(corners[2])],
                                       palette[static_cast<std::size_t>(corners[3])]};
            out[x] = smoothed(c, column.weight, row.weight);
        }
    }
    return part;
}

}  // namespace host

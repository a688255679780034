// The flood fill: a scanline fill over runs of the pixels that are not the
// border colour.
//
// A run is painted as it is found; it passes the fill on to the rows above
// and below only if painting it changed a pixel (the seed's run always
// does), so that a region already of the fill colour stops the fill. The
// clock is charged for each run found beside a run that passes the fill on,
// the run it came from among them, as many pixels as the run is long.
#include <algorithm>
#include <optional>
#include <vector>

#include "display/display.h"
#include "display/pixel_spans.h"

namespace display {

namespace {

struct Run {
    int y, left, right;
};

// A run waiting to pass the fill on, and the run it was found beside (none
// for the seed's).
struct PendingRun {
    Run run;
    std::optional<Run> from;
};

}  // namespace

std::uint8_t* Display::pixelRow(int y) { return &pixels_[static_cast<std::size_t>(y * kScreenWidth)]; }

void Display::fillFrom(int seedX, int seedY, std::uint8_t fill, std::uint8_t border) {
    // The whole run of non-border pixels around x in row y, painted if it
    // held a pixel not yet of the fill colour.
    const auto takeRun = [&](int x, int y, bool& changed) {
        std::uint8_t* row = pixelRow(y);
        const Run run{y, spanEndLeft(row, x, border), spanEndRight(row, x, kScreenWidth - 1, border)};
        const int length = run.right - run.left + 1;
        changed = holdsOtherThan(row + run.left, length, fill);
        if (changed) {
            fillSpan(row + run.left, length, fill);
            bytesStored_ += length;
        }
        pixelsTouched_ += length;
        return run;
    };

    std::vector<PendingRun> pending;
    pending.reserve(4 * kScreenHeight);
    bool changed = false;
    pending.push_back({takeRun(seedX, seedY, changed), {}});

    // Finds the runs of row y that reach into left..right and keeps those that
    // changed for passing the fill on.
    const auto takeRunsBeside = [&](const Run& beside, int y, int left, int right) {
        const std::uint8_t* row = pixelRow(y);
        for (int x = left; x <= right; ++x) {
            if (row[x] == border) continue;
            bool runChanged = false;
            const Run found = takeRun(x, y, runChanged);
            if (runChanged) pending.push_back({found, beside});
            x = found.right;
        }
    };

    while (!pending.empty()) {
        const PendingRun next = pending.back();
        pending.pop_back();
        const Run& run = next.run;
        for (const int y : {run.y - 1, run.y + 1}) {
            if (y < 0 || y >= kScreenHeight) continue;
            if (!next.from || next.from->y != y) {
                takeRunsBeside(run, y, run.left, run.right);
                continue;
            }
            // The run it came from is painted already: only the parts of this
            // run's reach on either side of it are looked at. With a border
            // of another colour it would be found again, unchanged.
            const Run& from = *next.from;
            takeRunsBeside(run, y, run.left, std::min(run.right, from.left - 1));
            takeRunsBeside(run, y, std::max(run.left, from.right + 1), run.right);
            if (border != fill) pixelsTouched_ += from.right - from.left + 1;
        }
    }
}

}  // namespace display

/*
 * Records the screen as an animation on the virtual clock, lengthened by the real time spent in
 * waits. A picture stays in pending_ until a later one replaces it, because only then is its
 * duration known. writePending encodes the part that differs from written_, the last picture the
 * encoder accepted. The first failure is kept in failure_, stops further encoding and is what
 * finish returns.
 */
#include "host/recording/screen_recording.h"

#include <algorithm>
#include <vector>

namespace host {

namespace {

constexpr std::int64_t kNsPerCs = 10'000'000;
// No colour of the screen: the first frame differs from it everywhere.
constexpr std::uint8_t kNoColour = 0xFF;

// Rounds to the nearest: 14 ms gives 1, 15 ms gives 2.
std::int64_t roundedCs(std::int64_t ns) { return (ns + kNsPerCs / 2) / kNsPerCs; }

// The smallest rectangle holding every pixel in which the two pictures
// differ; a single pixel when they are the same.
Rect changedRect(const display::Framebuffer& before, const display::Framebuffer& after) {
    int left = display::kScreenWidth, right = -1, top = display::kScreenHeight, bottom = -1;
    for (int y = 0; y < display::kScreenHeight; ++y) {
        const auto row = static_cast<std::size_t>(y * display::kScreenWidth);
        for (int x = 0; x < display::kScreenWidth; ++x) {
            const auto at = row + static_cast<std::size_t>(x);
            if (before[at] == after[at]) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = y;
        }
    }
    // right is still -1 when no pixel differed. One pixel is returned because a picture's time may
    // still have to be written, and that needs a frame.
    if (right < 0) return {0, 0, 1, 1};
    return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace

ScreenRecording::ScreenRecording(RecordingShape shape, const display::Palette& palette)
    : shape_(shape), encoder_(shape.width(), shape.height(), palette) {
    written_.fill(kNoColour);
}

void ScreenRecording::begin(std::int64_t virtualNs, const display::Framebuffer& screen) {
    begun_ = true;
    originNs_ = virtualNs;
    nextSampleNs_ = virtualNs;
    take(virtualNs, screen);
}

void ScreenRecording::timeAdvanced(std::int64_t virtualNs, const display::Framebuffer& screen) {
    if (!begun_ || virtualNs < nextSampleNs_) return;
    // Counted from this sample, not from the moment that was due, so a long jump of the clock
    // yields one sample instead of a burst.
    nextSampleNs_ = virtualNs + kFrameIntervalNs;
    if (!hasPending_ || screen != pending_) take(virtualNs, screen);
}

// Ignores the sampling interval, so a picture drawn just after a sample is still captured when the
// program stops for a key.
void ScreenRecording::keyWait(std::int64_t virtualNs, const display::Framebuffer& screen) {
    if (!begun_) return;
    if (!hasPending_ || screen != pending_) take(virtualNs, screen);
}

void ScreenRecording::holdWaitingFrame(std::int64_t realNs) {
    // The hold lengthens the picture now pending, as its delay is worked out later from heldNs_. A
    // negative time adds nothing and a long one at most kLongestHoldNs.
    heldNs_ += std::clamp<std::int64_t>(realNs, 0, kLongestHoldNs);
}

Result<std::string> ScreenRecording::finish(std::int64_t virtualNs, const display::Framebuffer& screen) {
    if (!begun_) begin(virtualNs, screen);
    keyWait(virtualNs, screen);
    // Gives the last picture time on the screen before the animation starts over.
    heldNs_ += kLongestHoldNs;
    writePending(virtualNs, true);
    if (failure_) return *failure_;
    return encoder_.finish();
}

void ScreenRecording::take(std::int64_t virtualNs, const display::Framebuffer& screen) {
    // The old picture must be written before it is overwritten, with the new one's time as its
    // end.
    if (hasPending_) writePending(virtualNs, false);
    pending_ = screen;
    hasPending_ = true;
}

// A frame that would show for less than a hundredth of a second is left out:
// the next frame paints over everything it changed.
void ScreenRecording::writePending(std::int64_t endNs, bool evenIfInstant) {
    // The delay is the rounded total less what is already written, so rounding errors do not add
    // up: ends at 14, 28 and 42 ms give delays of 1, 2 and 1.
    const std::int64_t delayCs = roundedCs(endNs - originNs_ + heldNs_) - writtenCs_;
    // Leaving here keeps written_ and writtenCs_ as they were, so the skipped picture's time
    // passes to the next frame.
    if (delayCs <= 0 && !evenIfInstant) return;
    if (failure_) return;
    auto [frame, unchanged] =
        scaledFrame(changedRect(written_, pending_), static_cast<int>(std::max<std::int64_t>(delayCs, 0)));
    unchangedPixels_.makeTransparent(frame, unchanged, shape_.scale);
    failure_ = encoder_.addFrame(frame);
    if (failure_) return;
    // Updated only once the encoder has taken the frame, since the next differences and delays are
    // measured from here.
    written_ = pending_;
    writtenCs_ += frame.delayCs;
}

ScreenRecording::ScaledFrame ScreenRecording::scaledFrame(const Rect& changed, int delayCs) const {
    const int outHeight = shape_.height();
    const auto firstRowAt = [&](int sourceRow) {
        // Rounds up to the first output row that shows sourceRow, matching the rounding down in
        // the loop below. With outHeight 480, source row 3 starts at output row 5: row 4 still
        // maps to 2.
        return (sourceRow * outHeight + display::kScreenHeight - 1) / display::kScreenHeight;
    };
    ScaledFrame scaled;
    GifFrame& frame = scaled.frame;
    frame.delayCs = delayCs;
    frame.rect.x = changed.x * shape_.scale;
    frame.rect.width = changed.width * shape_.scale;
    frame.rect.y = firstRowAt(changed.y);
    // Measured to the start of the row after the change, so all repeats of the last changed row
    // are included.
    frame.rect.height = firstRowAt(changed.y + changed.height) - frame.rect.y;
    const auto width = static_cast<std::size_t>(frame.rect.width);
    frame.colours.resize(width * static_cast<std::size_t>(frame.rect.height));
    scaled.unchanged.resize(frame.colours.size());
    int rowBefore = -1;
    for (int y = 0; y < frame.rect.height; ++y) {
        const int sourceRow = (frame.rect.y + y) * display::kScreenHeight / outHeight;
        const auto out = static_cast<std::size_t>(y) * width;
        // rowBefore starts at -1, so the first row is always computed and the copy never reaches
        // before the buffer.
        if (sourceRow == rowBefore) {  // a row repeated: the one above again
            std::copy_n(frame.colours.begin() + static_cast<std::ptrdiff_t>(out - width), width,
                        frame.colours.begin() + static_cast<std::ptrdiff_t>(out));
            std::copy_n(scaled.unchanged.begin() + static_cast<std::ptrdiff_t>(out - width), width,
                        scaled.unchanged.begin() + static_cast<std::ptrdiff_t>(out));
            continue;
        }
        rowBefore = sourceRow;
        for (std::size_t x = 0; x < width; ++x) {
            // At scale 2 output columns 6 and 7 both read source column 3.
            const auto at = static_cast<std::size_t>(sourceRow * display::kScreenWidth) +
                            (static_cast<std::size_t>(frame.rect.x) + x) / static_cast<std::size_t>(shape_.scale);
            frame.colours[out + x] = pending_[at];
            scaled.unchanged[out + x] = written_[at] == pending_[at];
        }
    }
    return scaled;
}

}  // namespace host

// A recording of the screen as an animated GIF. Frames are taken on the
// virtual clock, about 20 a virtual second while the program draws and one
// whenever it waits for a key, and each is shown for the virtual time until
// the next one: a recording plays at the pace of the window at speed 1, and
// a headless run records the same file every time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "display/display.h"
#include "display/palette.h"
#include "host/recording/gif_encoder.h"
#include "host/recording/unchanged_pixels.h"

namespace host {

// The recording's picture: the screen's 640 x 350, or 4:3 (640 x 480) with
// `aspect`, enlarged `scale` times (1 to 4); rows and columns are repeated,
// never blended, so the colours stay the sixteen of the screen.
struct RecordingShape {
    int scale = 1;
    bool aspect = false;

    int width() const { return display::kScreenWidth * scale; }
    int height() const { return (aspect ? 480 : display::kScreenHeight) * scale; }
};

class ScreenRecording {
public:
    static constexpr std::int64_t kFrameIntervalNs = 50'000'000;   // 20 frames a virtual second
    static constexpr std::int64_t kLongestHoldNs = 2'000'000'000;  // a wait for a key shows at most this long

    // Frames of `shape`, in the colours of `palette`.
    ScreenRecording(RecordingShape shape, const display::Palette& palette);

    // The recording starts: the screen as it is now is the first frame, and
    // virtual time is counted from here.
    void begin(std::int64_t virtualNs, const display::Framebuffer& screen);
    bool begun() const { return begun_; }

    // The program draws: a frame every interval of virtual time, when the
    // screen has changed.
    void timeAdvanced(std::int64_t virtualNs, const display::Framebuffer& screen);
    // The program waits for a key: the screen it waits with is a frame.
    void keyWait(std::int64_t virtualNs, const display::Framebuffer& screen);
    // The wait lasted `realNs` (in the window): the frame is held that much
    // longer, at most kLongestHoldNs.
    void holdWaitingFrame(std::int64_t realNs);
    // The end: the last screen is the last frame, held kLongestHoldNs. The
    // whole file, or giflib's reason it cannot be made.
    Result<std::string> finish(std::int64_t virtualNs, const display::Framebuffer& screen);

    int framesWritten() const { return encoder_.frameCount(); }
    // The delays written so far, in hundredths of a second.
    std::int64_t writtenCs() const { return writtenCs_; }

private:
    void take(std::int64_t virtualNs, const display::Framebuffer& screen);
    // Writes the pending frame, shown until `endNs` of virtual time.
    void writePending(std::int64_t endNs, bool evenIfInstant);
    // The pending screen's `changed` part at the recording's shape, and which
    // of its pixels the frames written so far already show.
    struct ScaledFrame {
        GifFrame frame;
        UnchangedMask unchanged;
    };
    ScaledFrame scaledFrame(const Rect& changed, int delayCs) const;

    RecordingShape shape_;
    GifEncoder encoder_;
    UnchangedPixels unchangedPixels_;
    display::Framebuffer pending_{};  // the frame not yet written: its delay is not known yet
    bool hasPending_ = false;
    bool begun_ = false;
    std::int64_t originNs_ = 0;       // virtual time at the first frame
    std::int64_t heldNs_ = 0;         // the holds of the waits so far, added to virtual time
    display::Framebuffer written_{};  // the picture as the frames written so far leave it
    std::int64_t writtenCs_ = 0;
    std::int64_t nextSampleNs_ = 0;
    Failed failure_;  // the first frame giflib refused: the recording cannot be made
};

}  // namespace host

/*
 * Paints the final frame, then handles window events until a new key, the deadline or a
 * ProgramStop.
 */
#include "host/window/last_picture.h"

#include <cstdint>

#include "display/program_stop.h"
#include "host/window/real_now.h"

namespace host {

namespace {

// How long the last picture stays, at speed 1.
constexpr double kLastPictureNs = 3e9;

}  // namespace

void holdLastPicture(Presenter& picture, EventPump& events, double speed) {
    picture.presentNow();
    // Leaving here also keeps zero out of the division below; speed 2 holds for 1.5 seconds.
    if (speed <= 0) return;
    const std::int64_t until = realNowNs() + static_cast<std::int64_t>(kLastPictureNs / speed);
    const int keysBefore = events.keysDown();
    try {
        while (events.keysDown() == keysBefore && realNowNs() < until) events.waitUntil(until);
    } catch (const display::ProgramStop&) {
    }
}

}  // namespace host

// Build-time icon maker: draws the practical in small on the program's own
// 640 x 350 screen (the band, the thread and the wire frame pulled off the
// water) and writes it as a square PNG, the screen's tall pixels evened out.
//
//   icongen OUTPUT.png
#include <array>
#include <cstdio>

#include "display/colours.h"
#include "display/display.h"
#include "display/palette.h"
#include "display/shapes.h"
#include "host/png_image.h"

namespace {

// The drawing fills 176 x 128 screen pixels, which a 4:3 monitor showed as a
// square (pixels 1 : 1.37).
constexpr int kAreaWidth = 176;
constexpr int kAreaHeight = 128;
constexpr int kIconSize = 128;

using display::box;
using display::circle;
using display::filledBox;
using display::line;
namespace colour = display::colour;

constexpr auto kPicture = std::to_array<display::Shape>({
    filledBox(0, 0, 175, 127, colour::darkGrey),  // the board-grey ground
    box(0, 0, 175, 127, colour::lightGrey),
    filledBox(150, 8, 156, 120, colour::brown),   // the stand's post
    filledBox(86, 8, 156, 13, colour::brown),     // its arm
    filledBox(20, 118, 160, 122, colour::brown),  // its foot
    line(88, 14, 88, 44, colour::lightRed),       // the rubber band, stretched
    circle(88, 46, 2, colour::lightRed),          // its loop
    line(88, 48, 88, 58, colour::white),          // the thread
    line(88, 58, 58, 80, colour::white),          // the wire frame
    line(88, 58, 118, 80, colour::white),
    filledBox(56, 80, 120, 83, colour::white),    // its bar, just torn off the water
    filledBox(34, 92, 142, 116, colour::blue),    // the water
    filledBox(34, 90, 142, 91, colour::lightBlue),  // its surface
    line(32, 84, 32, 117, colour::white),         // the vessel
    line(144, 84, 144, 117, colour::white),
    line(32, 117, 144, 117, colour::white),
});

// Squeezes the 176 columns into 128, each icon pixel the average of the
// screen pixels it covers.
host::RgbImage squareIcon(const display::Display& d) {
    host::RgbImage icon{kIconSize, kIconSize, {}};
    const double step = static_cast<double>(kAreaWidth) / kIconSize;
    for (int y = 0; y < kIconSize; ++y) {
        const int sy = y * kAreaHeight / kIconSize;
        for (int x = 0; x < kIconSize; ++x) {
            double sum[3] = {0, 0, 0};
            const double from = x * step, to = from + step;
            for (int sx = static_cast<int>(from); sx < to && sx < kAreaWidth; ++sx) {
                const double weight = std::min<double>(sx + 1, to) - std::max<double>(sx, from);
                const auto& c = display::kPalette[d.pixel(sx, sy)];
                sum[0] += weight * c.r;
                sum[1] += weight * c.g;
                sum[2] += weight * c.b;
            }
            for (const double channel : sum) icon.rgb.push_back(static_cast<std::uint8_t>(channel / step + 0.5));
        }
    }
    return icon;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: icongen OUTPUT.png\n");
        return 2;
    }
    display::VirtualClock clock;
    display::Display screen(clock);
    screen.setGraphicsMode();
    display::draw(screen, kPicture);
    std::string error;
    if (!host::writePng(argv[1], squareIcon(screen), error)) {
        std::fprintf(stderr, "icongen: cannot write %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    return 0;
}

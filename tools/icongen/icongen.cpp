// Build-time icon maker: draws the practical in small on the program's own
// 640 x 350 screen (the band, the thread and the wire frame pulled off the
// water) and writes it as a square PNG, the screen's tall pixels evened out.
//
//   icongen OUTPUT.png
#include <array>
#include <cstdio>

#include "display/display.h"
#include "display/palette.h"
#include "host/png_image.h"

namespace {

// The drawing fills 176 x 128 screen pixels, which a 4:3 monitor showed as a
// square (pixels 1 : 1.37).
constexpr int kAreaWidth = 176;
constexpr int kAreaHeight = 128;
constexpr int kIconSize = 128;

enum class Shape { box, fill, line, circle };

struct Stroke {
    Shape shape;
    float x1, y1, x2, y2;  // for a circle: centre and radius
    int colour;
};

constexpr std::array<Stroke, 16> kPicture = {{
    {Shape::fill, 0, 0, 175, 127, 8},        // the board-grey ground
    {Shape::box, 0, 0, 175, 127, 7},
    {Shape::fill, 150, 8, 156, 120, 6},      // the stand's post
    {Shape::fill, 86, 8, 156, 13, 6},        // its arm
    {Shape::fill, 20, 118, 160, 122, 6},     // its foot
    {Shape::line, 88, 14, 88, 44, 12},       // the rubber band, stretched
    {Shape::circle, 88, 46, 2, 0, 12},       // its loop
    {Shape::line, 88, 48, 88, 58, 15},       // the thread
    {Shape::line, 88, 58, 58, 80, 15},       // the wire frame
    {Shape::line, 88, 58, 118, 80, 15},
    {Shape::fill, 56, 80, 120, 83, 15},      // its bar, just torn off the water
    {Shape::fill, 34, 92, 142, 116, 1},      // the water
    {Shape::fill, 34, 90, 142, 91, 9},       // its surface
    {Shape::line, 32, 84, 32, 117, 15},      // the vessel
    {Shape::line, 144, 84, 144, 117, 15},
    {Shape::line, 32, 117, 144, 117, 15},
}};

void draw(display::Display& d, const Stroke& s) {
    switch (s.shape) {
    case Shape::box: d.drawBox(s.x1, s.y1, s.x2, s.y2, s.colour); break;
    case Shape::fill: d.fillBox(s.x1, s.y1, s.x2, s.y2, s.colour); break;
    case Shape::line: d.drawLine(s.x1, s.y1, s.x2, s.y2, s.colour); break;
    case Shape::circle: d.drawCircle(s.x1, s.y1, s.x2, s.colour); break;
    }
}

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
    for (const auto& stroke : kPicture) draw(screen, stroke);
    std::string error;
    if (!host::writePng(argv[1], squareIcon(screen), error)) {
        std::fprintf(stderr, "icongen: cannot write %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    return 0;
}

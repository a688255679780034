// Build-time icon maker: draws the practical in small on the program's own
// 640 x 350 screen (the band, the thread and the wire frame pulled off the
// water) and writes it as square PNGs of 48, 128 and 256 pixels (the
// desktop's) and of 192 and 512 (the web page's), the screen's tall pixels
// evened out, and as a C++ source that gives the window its icon. For 16, 24
// and 32 pixels (Windows' small icons: the title bar, the taskbar, a folder's
// list) it draws the same in bold, so that the thread and the frame stay there.
//
//   icongen OUTPUT_FOLDER    writes 16.png, 24.png, 32.png, 48.png, 128.png, 192.png, 256.png, 512.png
//                            and window_icon.cpp
#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "display/colours.h"
#include "display/display.h"
#include "display/palette.h"
#include "display/shapes.h"
#include "host/files/atomic_file.h"
#include "host/pictures/png_image.h"
#include "host/pictures/text_dump.h"

namespace {

// The drawing fills 176 x 128 screen pixels, which a 4:3 monitor showed as a
// square (pixels 1 : 1.37).
constexpr int kAreaWidth = 176;
constexpr int kAreaHeight = 128;
constexpr std::array<int, 5> kIconSizes = {48, 128, 192, 256, 512};
// Drawn bold: at 16 pixels one icon pixel covers 11 x 8 screen pixels.
constexpr std::array<int, 3> kSmallIconSizes = {16, 24, 32};
// The size compiled into the window.
constexpr int kWindowIconSize = 128;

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
    filledBox(56, 80, 120, 83, colour::white),      // its bar, just torn off the water
    filledBox(34, 92, 142, 116, colour::blue),      // the water
    filledBox(34, 90, 142, 91, colour::lightBlue),  // its surface
    line(32, 84, 32, 117, colour::white),           // the vessel
    line(144, 84, 144, 117, colour::white),
    line(32, 117, 144, 117, colour::white),
});

// The drawing for the small sizes: the same things, every one at least 11
// screen pixels wide and 8 high, the thread on a column of the 16-pixel icon, the details too small to see
// left out.
std::vector<display::Shape> boldPicture() {
    std::vector<display::Shape> shapes = {
        filledBox(0, 0, 175, 127, colour::darkGrey), filledBox(150, 0, 165, 127, colour::brown),  // the stand's post
        filledBox(66, 0, 165, 9, colour::brown),                                                  // its arm
        filledBox(77, 10, 87, 27, colour::lightRed),                                              // the rubber band
        filledBox(77, 28, 87, 47, colour::white),                                                 // the thread
        filledBox(34, 72, 130, 81, colour::white),                                                // the frame's bar
        filledBox(16, 92, 160, 127, colour::blue),                                                // the water
    };
    // The frame's sides, from the thread down to the bar's ends, 11 pixels wide.
    for (float offset = -5; offset <= 5; ++offset) {
        shapes.push_back(line(82 + offset, 47, 39 + offset, 72, colour::white));
        shapes.push_back(line(82 + offset, 47, 125 + offset, 72, colour::white));
    }
    return shapes;
}

// The share of source pixel `pixel` in the output pixel that covers
// [from, to) of the source.
double overlap(int pixel, double from, double to) {
    return std::max(0.0, std::min<double>(pixel + 1, to) - std::max<double>(pixel, from));
}

// The drawing squeezed (or stretched) into size x size, each icon pixel the
// average of the screen pixels it covers.
host::RgbImage squareIcon(const display::Display& d, int size) {
    host::RgbImage icon{size, size, {}};
    const double xStep = static_cast<double>(kAreaWidth) / size;
    const double yStep = static_cast<double>(kAreaHeight) / size;
    for (int y = 0; y < size; ++y) {
        const double top = y * yStep, bottom = top + yStep;
        for (int x = 0; x < size; ++x) {
            const double left = x * xStep, right = left + xStep;
            double sum[3] = {0, 0, 0};
            for (int sy = static_cast<int>(top); sy < bottom && sy < kAreaHeight; ++sy)
                for (int sx = static_cast<int>(left); sx < right && sx < kAreaWidth; ++sx) {
                    const double weight = overlap(sx, left, right) * overlap(sy, top, bottom);
                    const auto& c = display::kPalette[d.pixel(sx, sy)];
                    sum[0] += weight * c.r;
                    sum[1] += weight * c.g;
                    sum[2] += weight * c.b;
                }
            for (const double channel : sum)
                icon.rgb.push_back(static_cast<std::uint8_t>(channel / (xStep * yStep) + 0.5));
        }
    }
    return icon;
}

// The icon as the window program's source: its size and its bytes.
std::string iconSource(const host::RgbImage& icon) {
    std::string text =
        "// Drawn by tools/icongen at build time.\n#include \"host/window/window_icon.h\"\n\nnamespace host {\n\n"
        "namespace {\nconstexpr std::uint8_t kPixels[] = {";
    for (std::size_t i = 0; i < icon.rgb.size(); ++i) {
        text += (i % 24 == 0 ? "\n    " : " ") + std::to_string(icon.rgb[i]) + ",";
    }
    text += "\n};\n}  // namespace\n\nIconPixels windowIcon() { return {" + std::to_string(icon.width) +
            ", kPixels}; }\n\n}  // namespace host\n";
    return text;
}

// SIZE.png in the folder; false, once said, when it cannot be written.
bool writeIcon(const std::filesystem::path& folder, int size, const host::RgbImage& icon) {
    const std::string path = (folder / (std::to_string(size) + ".png")).string();
    if (const auto failure = host::writePng(path, icon)) {
        std::fprintf(stderr, "icongen: cannot write %s: %s\n", path.c_str(), failure->reason.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: icongen OUTPUT_FOLDER\n");
        return 2;
    }
    display::VirtualClock clock;
    display::Display screen(clock);
    screen.setGraphicsMode();
    const std::filesystem::path folder(argv[1]);
    display::Display bold(clock);
    bold.setGraphicsMode();
    const auto boldShapes = boldPicture();
    display::draw(bold, boldShapes);
    for (const int size : kSmallIconSizes)
        if (!writeIcon(folder, size, squareIcon(bold, size))) return 1;
    display::draw(screen, kPicture);
    for (const int size : kIconSizes)
        if (!writeIcon(folder, size, squareIcon(screen, size))) return 1;
    const std::string source = iconSource(squareIcon(screen, kWindowIconSize));
    if (const auto failure = host::writeFile((folder / "window_icon.cpp").string(), source)) {
        std::fprintf(stderr, "icongen: cannot write %s: %s\n", failure->path.c_str(), failure->reason.c_str());
        return 1;
    }
    return 0;
}

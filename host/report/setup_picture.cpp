/*
 * Draws a scene of the program off screen and turns it into a PNG that a page can carry inside
 * itself. The scene runs on a private machine until it first waits for a key, where an exception
 * ends it; the pixels drawn so far are then stretched, encoded once and written as base64.
 */
#include "host/report/setup_picture.h"

#include <cstddef>

#include "display/colours.h"
#include "display/machine.h"
#include "program/program.h"
#include "scenes/scenes.h"

namespace host {

namespace {

// The picture is complete when the scene first waits for a key: the wait ends the drawing there.
struct PictureDrawn {};
class StopAtTheFirstWait final : public display::KeySource {
public:
    // The throw leaves the scene from inside its wait and lands in setupPicture, which takes it as
    // the normal end of drawing.
    void keyboardIdle(display::Keyboard&) override { throw PictureDrawn{}; }
};

// The screen's 350 rows stretched to `height`, each row from the screen's
// row under its middle.
PalettePicture stretched(const display::Display& screen, int height) {
    PalettePicture picture{display::kScreenWidth, height, {}, display::kProjectorPalette};
    picture.pixels.reserve(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        // Integer arithmetic for the row under the middle of y: at height 480, y = 0 gives 350/960
        // = 0, y = 1 and y = 2 both give row 1, and y = 479 gives 349, so the index stays inside
        // the screen.
        const int row = (2 * y + 1) * display::kScreenHeight / (2 * height);
        for (int x = 0; x < picture.width; ++x) picture.pixels.push_back(screen.pixel(x, row));
    }
    return picture;
}

constexpr std::string_view kBase64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string base64(const std::vector<std::uint8_t>& bytes) {
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        // Missing bytes at the end count as zero bits, and "=" takes the place of the characters
        // they would fill: the single byte 77 becomes "TQ==".
        const unsigned group = (static_cast<unsigned>(bytes[i]) << 16) |
                               (left > 1 ? static_cast<unsigned>(bytes[i + 1]) << 8 : 0U) |
                               (left > 2 ? static_cast<unsigned>(bytes[i + 2]) : 0U);
        out += kBase64[(group >> 18) & 63U];
        out += kBase64[(group >> 12) & 63U];
        out += left > 1 ? kBase64[(group >> 6) & 63U] : '=';
        out += left > 2 ? kBase64[group & 63U] : '=';
    }
    return out;
}

}  // namespace

PalettePicture setupPicture() {
    display::Machine machine;
    StopAtTheFirstWait stop;
    // Declared after the machine and the key source it refers to, so it is destroyed before them.
    const display::BackEndConnection connection(machine, stop);
    context::Program program{machine};
    // As the graphic description enters its scenes.
    machine.display.setGraphicsMode();
    machine.display.clearScreen();
    program.state.scenes.rulerColour = display::colour::lightCyan;
    try {
        scenes::sceneDeltaX(program);
    } catch (const PictureDrawn&) {
    }
    return stretched(machine.display, kSetupPictureHeight);
}

const std::vector<std::uint8_t>& setupPicturePng() {
    static const std::vector<std::uint8_t> png = palettePng(setupPicture());
    return png;
}

std::string setupPictureAddress() { return "data:image/png;base64," + base64(setupPicturePng()); }

}  // namespace host

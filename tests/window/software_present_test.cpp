// What a present paints into the window through SDL's software renderer, on
// SDL's own window-less video driver: the changed part where it belongs, the
// whole window when asked, and nothing when nothing changed.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/palette.h"
#include "host/realtime/window_geometry.h"
#include "host/window/scaled_picture.h"
#include "host/window/sdl_screen.h"

namespace {

// Windows has neither setenv nor unsetenv; an empty value removes a variable there.
void setVariable(const char* name, const char* value) {
#ifdef _WIN32
    ::_putenv_s(name, value);
#else
    ::setenv(name, value, 1);
#endif
}

void unsetVariable(const char* name) {
#ifdef _WIN32
    ::_putenv_s(name, "");
#else
    ::unsetenv(name);
#endif
}

constexpr int kWidth = display::kScreenWidth;
// Also serves as a mask: or-ing it into a pixel sets alpha to FF, so comparisons look at red,
// green and blue alone.
constexpr std::uint32_t kBlack = 0xFF000000u;
constexpr std::uint32_t kRed = 0xFFFF0000u;

// Sets an environment variable for the test and puts the old value back.
class EnvironmentVariable {
public:
    EnvironmentVariable(const char* name, const char* value) : name_(name) {
        // The old value is copied because the pointer from getenv may no longer be valid once the
        // variable is set again.
        if (const char* old = std::getenv(name)) old_ = old;
        setVariable(name, value);
    }
    ~EnvironmentVariable() {
        if (old_) setVariable(name_, old_->c_str());
        else unsetVariable(name_);
    }
    // A copy would put the old value back a second time, at the end of its own life.
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

private:
    // The pointer is kept, not the text, so the name must outlive this object; the string literals
    // used below do.
    const char* name_;
    // Empty when the variable was not set before; the destructor then removes it instead of
    // leaving it with an empty value.
    std::optional<std::string> old_;
};

// Opens a real SdlScreen on SDL's dummy driver, then reaches its window and renderer through SDL
// to resize, spoil and read back what present painted.
class SoftwarePresent : public testing::Test {
protected:
    void SetUp() override {
        auto opened = host::SdlScreen::open(display::kPalette);
        ASSERT_TRUE(opened) << opened.failure().message;
        screen_ = std::move(*opened);
        // SDL numbers windows from 1 and returns null for an id without a window, so the loop
        // stops at the first one it finds among 1 to 15.
        for (Uint32 id = 1; id < 16 && !window_; ++id) window_ = SDL_GetWindowFromID(id);
        ASSERT_NE(window_, nullptr);
        renderer_ = SDL_GetRenderer(window_);
        ASSERT_NE(renderer_, nullptr);
        SDL_RendererInfo info{};
        ASSERT_EQ(SDL_GetRendererInfo(renderer_, &info), 0);
        // With another renderer the tests would not exercise the software path, so the setup stops
        // here.
        ASSERT_STREQ(info.name, "software");
        // Wider than 4:3: black bars left and right.
        SDL_SetWindowSize(window_, 1000, 600);
        SDL_GetRendererOutputSize(renderer_, &output_.width, &output_.height);
        ASSERT_EQ(output_, (host::Size{1000, 600}));
        area_ = host::pictureArea(output_);
    }

    // The row pitch is the width times 4 bytes, matching ARGB8888 in 32-bit values. EXPECT is used
    // because ASSERT cannot return from a function with a result.
    std::vector<std::uint32_t> windowPixels() const {
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(output_.width * output_.height));
        EXPECT_EQ(SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), output_.width * 4),
                  0);
        return pixels;
    }

    // Where the window differs from `screen`'s picture with black bars, as
    // "x, y", or empty.
    std::string differenceFromPictureOf(const display::Framebuffer& screen) const {
        // The reference is painted whole into a new picture, so it does not depend on what earlier
        // presents left behind.
        host::ScaledPicture picture({area_.width, area_.height});
        picture.paint(screen, {0, 0, kWidth, display::kScreenHeight}, display::kPalette);
        const auto pixels = windowPixels();
        for (int y = 0; y < output_.height; ++y)
            for (int x = 0; x < output_.width; ++x) {
                const bool inArea =
                    x >= area_.x && y >= area_.y && x < area_.x + area_.width && y < area_.y + area_.height;
                // Window coordinates become picture coordinates by taking off the area's corner:
                // with the area at 100, 0, window pixel 100, 0 is picture pixel 0, 0.
                const std::uint32_t expected = inArea ? *picture.pixelsAt(x - area_.x, y - area_.y) : kBlack;
                if ((pixels[static_cast<std::size_t>(y * output_.width + x)] | kBlack) != expected)
                    return std::to_string(x) + ", " + std::to_string(y);
            }
        return {};
    }

    // Draws behind the screen object's back, so present has no sign that the window was spoiled.
    // The renderer's draw colour stays red afterwards, so black bars in a later check need present
    // to set its own colour.
    void paintWindowRed() {
        SDL_SetRenderDrawColor(renderer_, 255, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }

    bool windowIsRed() const {
        for (const std::uint32_t p : windowPixels())
            if ((p | kBlack) != kRed) return false;
        return true;
    }

    // Both variables are members so that they are set before SetUp opens the screen. Declared
    // ahead of screen_, they are also restored after it is destroyed.
    EnvironmentVariable driver_{"SDL_VIDEODRIVER", "dummy"};
    EnvironmentVariable renderer_driver_{"SDL_RENDER_DRIVER", "software"};
    std::unique_ptr<host::SdlScreen> screen_;
    // Looked up through SDL and not destroyed by the fixture; use them only while screen_ lives.
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    // The output size and the picture area belong together: a test that resizes the window must
    // refresh both before comparing.
    host::Size output_;
    host::Rect area_;
};

// Vertical stripes 5 pixels wide run through the 16 colours and repeat every 80 columns, so a part
// painted at the wrong column shows up as a difference.
display::Framebuffer stripes() {
    display::Framebuffer screen{};
    for (std::size_t i = 0; i < screen.size(); ++i) screen[i] = static_cast<std::uint8_t>((i % kWidth) / 5 % 16);
    return screen;
}

TEST_F(SoftwarePresent, AChangedPartIsPaintedWhereItBelongsInThePicture) {
    // At 600 rows a 4:3 picture is 800 wide, which leaves 200 columns, 100 for each bar.
    ASSERT_EQ(area_, (host::Rect{100, 0, 800, 600}));
    const display::Framebuffer before = stripes();
    screen_->present(before, host::SdlScreen::Repaint::whole);
    EXPECT_EQ(differenceFromPictureOf(before), "");
    display::Framebuffer after = before;
    // The block touches the screen's right edge: columns 600 to 639 land at 850 to 899 in the
    // window, right beside the black bar. Forgetting the area's offset would paint it 100 pixels
    // too far left.
    for (int y = 40; y < 54; ++y)
        for (int x = 600; x < 640; ++x) after[static_cast<std::size_t>(y * kWidth + x)] = 14;
    screen_->present(after);
    EXPECT_EQ(differenceFromPictureOf(after), "");
}

TEST_F(SoftwarePresent, NothingIsPaintedWhenNothingChangedAndAllWhenTheWholeIsAskedFor) {
    const display::Framebuffer screen = stripes();
    screen_->present(screen, host::SdlScreen::Repaint::whole);
    // Something else painted over the window, as a window over it would.
    paintWindowRed();
    // The same screen without a repaint request must leave the red untouched, which proves that
    // present skips unchanged pictures.
    screen_->present(screen);
    EXPECT_TRUE(windowIsRed());
    screen_->present(screen, host::SdlScreen::Repaint::whole);
    EXPECT_EQ(differenceFromPictureOf(screen), "");
}

// The window goes from wide to tall: 640 columns give a picture 480 high, leaving 220 rows for
// bars above and below. Present is not asked for a whole repaint, so it must notice the new size
// itself; any red left over shows as a difference.
TEST_F(SoftwarePresent, ANewSizeRepaintsTheWholeWindow) {
    const display::Framebuffer screen = stripes();
    screen_->present(screen, host::SdlScreen::Repaint::whole);
    SDL_SetWindowSize(window_, 640, 700);
    SDL_GetRendererOutputSize(renderer_, &output_.width, &output_.height);
    ASSERT_EQ(output_, (host::Size{640, 700}));
    area_ = host::pictureArea(output_);
    paintWindowRed();
    // The same screen: only the size changed.
    screen_->present(screen);
    EXPECT_EQ(differenceFromPictureOf(screen), "");
}

}  // namespace

// The emulated screen: an 80 x 25 text mode and a 640 x 350 graphics mode of
// 16 colours, both with 8 x 14 character cells and the code-page-866 font.
//
// Both modes paint one framebuffer of colour numbers; text cells also keep
// their code and colours so that charAt can read them back (in graphics mode
// a cell keeps the text last printed into it). The display never presents
// itself: the host shows the framebuffer when it sees fit.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "display/pixel_block.h"
#include "display/virtual_clock.h"

namespace display {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 350;
inline constexpr int kTextRows = 25;
inline constexpr int kTextColumns = 80;
inline constexpr int kScrollRows = 24;

enum class Mode { text, graphics };

struct TextCell {
    std::uint16_t code = 32;  // 0..255, or kPlusMinusCell
    std::uint8_t foreground = 7;
    std::uint8_t background = 0;
    bool operator==(const TextCell&) const = default;
};

struct LogicalWindow {
    float x1, y1, x2, y2;
    double xScale, yScale;
};

struct ArcAngles {
    float start;
    float end;
};

using Framebuffer = std::array<std::uint8_t, kScreenWidth * kScreenHeight>;

class Display {
public:
    explicit Display(VirtualClock& clock) : clock_(clock) { resetToText(); }

    // --- mode, window and colours ---
    void setTextMode();
    void setGraphicsMode();
    void setLogicalWindow(float x1, float y1, float x2, float y2);
    void dropLogicalWindow() { window_.reset(); }
    void clearScreen();
    void setColors(int foreground, int background);

    // --- text ---
    void moveCursor(int row, int column);
    void printText(std::string_view cp866);
    void printLine(std::string_view cp866);
    void tabTo(int column);
    int charAt(int row, int column) const;
    int cursorColumn() const { return column_ > kTextColumns ? 1 : column_; }

    // --- drawing (graphics mode); coordinates are logical units while a
    // window is in force, pixels otherwise ---
    void plot(float x, float y, std::optional<int> colour = {});
    void drawLine(float x1, float y1, float x2, float y2, std::optional<int> colour = {});
    void drawBox(float x1, float y1, float x2, float y2, std::optional<int> colour = {});
    void fillBox(float x1, float y1, float x2, float y2, std::optional<int> colour = {});
    void drawCircle(float cx, float cy, float radius, std::optional<int> colour = {}, std::optional<ArcAngles> arc = {},
                    std::optional<float> aspect = {});
    void floodFill(float x, float y, int fillColour, std::optional<int> borderColour = {});
    void captureBlock(float x1, float y1, float x2, float y2, PixelBlock& store);
    void putBlock(float x, float y, const PixelBlock& store);  // exclusive-or

    // --- state, for the host and for tests ---
    Mode mode() const { return mode_; }
    int foreground() const { return foreground_; }
    int background() const { return background_; }
    int cursorRow() const { return row_; }
    int rawCursorColumn() const { return column_; }  // 81 when just past column 80
    const std::optional<LogicalWindow>& logicalWindow() const { return window_; }
    const TextCell& cell(int row, int column) const { return cells_[cellIndex(row, column)]; }
    std::uint8_t pixel(int x, int y) const { return pixels_[static_cast<std::size_t>(y * kScreenWidth + x)]; }
    const Framebuffer& framebuffer() const { return pixels_; }
    // Framebuffer bytes stored so far by clearing, text and drawing (counted a
    // span at a time), for the benchmarks' peer.
    std::int64_t bytesStored() const { return bytesStored_; }
    VirtualClock& clock() { return clock_; }

    // Logical point to pixel (identity, rounded, without a window).
    int mapX(float x) const;
    int mapY(float y) const;
    int mapRadius(float r) const;

private:
    static std::size_t cellIndex(int row, int column) {
        return static_cast<std::size_t>((row - 1) * kTextColumns + (column - 1));
    }
    void resetToText();
    void blankScreen(std::uint8_t background);
    void newLine();
    void scrollUp();
    void writeCell(int code);
    void paintCell(int row, int column);
    void checkDrawing(const char* operation, std::optional<int> colour) const;
    int colourOr(std::optional<int> colour) const { return colour ? *colour : foreground_; }
    // Stores one pixel if it lies on the screen; tells how many it stored.
    int storePixel(int x, int y, int colour) {
        if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return 0;
        pixels_[static_cast<std::size_t>(y * kScreenWidth + x)] = static_cast<std::uint8_t>(colour & 15);
        return 1;
    }
    void setPixel(int x, int y, int colour);
    void hLine(int x1, int x2, int y, int colour);
    void rawLine(int x1, int y1, int x2, int y2, int colour);
    std::uint8_t* pixelRow(int y);
    void fillFrom(int seedX, int seedY, std::uint8_t fill, std::uint8_t border);
    void traceCircle(int centreX, int centreY, int r, int c, std::optional<ArcAngles> arc, std::optional<float> aspect);
    void charge(std::int64_t ns) { clock_.charge(ns); }
    // Runs the pixel work of one drawing operation, then charges the call and
    // every pixel the work touched, whichever way the work returns.
    template <typename Work>
    void chargedDrawing(Work&& work) {
        const std::int64_t before = pixelsTouched_;
        work();
        charge(kCosts.drawCall + kCosts.perPixel * (pixelsTouched_ - before));
    }

    VirtualClock& clock_;
    Mode mode_ = Mode::text;
    int foreground_ = 7;
    int background_ = 0;
    int row_ = 1;
    int column_ = 1;
    std::optional<LogicalWindow> window_;
    std::array<TextCell, kTextRows * kTextColumns> cells_{};
    Framebuffer pixels_{};
    std::int64_t pixelsTouched_ = 0;  // read or written by the drawing operations, for their cost
    std::int64_t bytesStored_ = 0;
};

}  // namespace display

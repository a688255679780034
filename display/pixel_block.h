// A pixel block store for captureBlock / putBlock: one rectangle of pixels
// with its width and height, in a store of fixed capacity.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace display {

class PixelBlock {
public:
    // capacityBytes: the room the store was declared with. A block takes
    // four bytes of header plus four colour planes of ceil(width / 8) bytes
    // per row, as the old graphics adapter packed it.
    explicit PixelBlock(std::size_t capacityBytes) : capacity_(capacityBytes) {}

    static std::size_t bytesNeeded(int width, int height) {
        return 4 + 4 * static_cast<std::size_t>((width + 7) / 8) * static_cast<std::size_t>(height);
    }

    std::size_t capacity() const { return capacity_; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    std::uint8_t at(int x, int y) const { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }
    const std::uint8_t* row(int y) const { return pixels_.data() + static_cast<std::size_t>(y * width_); }

    // Used by Display::captureBlock.
    void assign(int width, int height, std::vector<std::uint8_t> pixels) {
        width_ = width;
        height_ = height;
        pixels_ = std::move(pixels);
    }

private:
    std::size_t capacity_;
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace display

#include "tests/recording/gif_reader.h"

#include <gif_lib.h>

#include "display/palette.h"

namespace recording_tests {

int Animation::totalDelayCs() const {
    int total = 0;
    for (const auto& frame : frames) total += frame.delayCs;
    return total;
}

const ShownFrame& Animation::frameAt(long long cs) const {
    long long start = 0;
    for (const auto& frame : frames) {
        if (cs < start + frame.delayCs) return frame;
        start += frame.delayCs;
    }
    return frames.back();
}

Animation readGif(const std::string& path) {
    Animation animation;
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (!gif) {
        animation.error = GifErrorString(error);
        return animation;
    }
    if (DGifSlurp(gif) != GIF_OK) {
        animation.error = GifErrorString(gif->Error);
        DGifCloseFile(gif, &error);
        return animation;
    }
    animation.width = gif->SWidth;
    animation.height = gif->SHeight;
    std::vector<std::uint8_t> picture(static_cast<std::size_t>(gif->SWidth * gif->SHeight), 0);
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        for (int e = 0; e < image.ExtensionBlockCount; ++e) {
            const auto& block = image.ExtensionBlocks[e];
            if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11) animation.loopCount = 0;
        }
        GraphicsControlBlock control{};
        DGifSavedExtensionToGCB(gif, i, &control);
        ShownFrame frame;
        frame.delayCs = control.DelayTime;
        frame.disposal = control.DisposalMode;
        frame.x = image.ImageDesc.Left;
        frame.y = image.ImageDesc.Top;
        frame.width = image.ImageDesc.Width;
        frame.height = image.ImageDesc.Height;
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x)
                picture[static_cast<std::size_t>((frame.y + y) * gif->SWidth + frame.x + x)] =
                    image.RasterBits[y * frame.width + x];
        frame.picture = picture;
        animation.frames.push_back(std::move(frame));
    }
    DGifCloseFile(gif, &error);
    return animation;
}

host::RgbImage rgbOf(const std::vector<std::uint8_t>& picture, int width, int height) {
    host::RgbImage image{width, height, {}};
    image.rgb.reserve(picture.size() * 3);
    for (const auto colour : picture) {
        const auto& c = display::kPalette[colour & 15];
        image.rgb.insert(image.rgb.end(), {c.r, c.g, c.b});
    }
    return image;
}

}  // namespace recording_tests

/*
 * Decodes a whole GIF with giflib and replays it onto one canvas of colour numbers, which is
 * copied into each frame once that frame is painted. A file that cannot be opened or decoded comes
 * back with its error set and no frames, so callers check the error first. The canvas carries over
 * whatever disposal mode a frame states; the mode is only reported.
 */
#include "tests/recording/gif_reader.h"

#include <gif_lib.h>

#include <string_view>

#include "display/palette.h"

namespace recording_tests {

int Animation::totalDelayCs() const {
    int total = 0;
    for (const auto& frame : frames) total += frame.delayCs;
    return total;
}

// A frame covers its start but not its end: with delays 100 and 50, cs 99 gives the first frame
// and 100 the second. Times from 150 on give the last one. There must be at least one frame, since
// back() needs one.
const ShownFrame& Animation::frameAt(long long cs) const {
    long long start = 0;
    for (const auto& frame : frames) {
        if (cs < start + frame.delayCs) return frame;
        start += frame.delayCs;
    }
    return frames.back();
}

namespace {

// The repeat count of a NETSCAPE2.0 application extension among `blocks`: its
// first data sub-block is 1 and a little-endian count (0: for ever); -1 when
// there is none.
int netscapeLoopCount(const ExtensionBlock* blocks, int count) {
    constexpr std::string_view kNetscape = "NETSCAPE2.0";
    // Stops one short because the block after the match is read too.
    for (int e = 0; e + 1 < count; ++e) {
        const auto& application = blocks[e];
        const auto& data = blocks[e + 1];
        if (application.Function != APPLICATION_EXT_FUNC_CODE ||
            std::string_view(reinterpret_cast<const char*>(application.Bytes),
                             static_cast<std::size_t>(application.ByteCount)) != kNetscape)
            continue;
        if (data.Function != CONTINUE_EXT_FUNC_CODE || data.ByteCount != 3 || data.Bytes[0] != 1) return -1;
        // Low byte first: bytes 44 and 1 give 44 | 256, or 300.
        return data.Bytes[1] | data.Bytes[2] << 8;
    }
    return -1;
}

}  // namespace

Animation readGif(const std::string& path) {
    Animation animation;
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (!gif) {
        animation.error = GifErrorString(error);
        return animation;
    }
    if (DGifSlurp(gif) != GIF_OK) {
        // Read before the close, which frees gif.
        animation.error = GifErrorString(gif->Error);
        DGifCloseFile(gif, &error);
        return animation;
    }
    animation.width = gif->SWidth;
    animation.height = gif->SHeight;
    if (const ColorMapObject* map = gif->SColorMap)
        for (int i = 0; i < map->ColorCount; ++i)
            animation.colourTable.push_back({map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue});
    // Made once, outside the loop, so later frames paint over earlier ones. Pixels not yet painted
    // are colour 0.
    std::vector<std::uint8_t> picture(static_cast<std::size_t>(gif->SWidth * gif->SHeight), 0);
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        const int loopCount = netscapeLoopCount(image.ExtensionBlocks, image.ExtensionBlockCount);
        // A frame without the extension gives -1 and must not overwrite a count already found.
        if (loopCount >= 0) animation.loopCount = loopCount;
        GraphicsControlBlock control{};
        // For a frame with no control block giflib fills in delay 0 and transparent colour -1,
        // which no raster byte equals, so all its pixels are painted.
        DGifSavedExtensionToGCB(gif, i, &control);
        ShownFrame frame;
        frame.delayCs = control.DelayTime;
        frame.disposal = control.DisposalMode;
        frame.x = image.ImageDesc.Left;
        frame.y = image.ImageDesc.Top;
        frame.width = image.ImageDesc.Width;
        frame.height = image.ImageDesc.Height;
        frame.transparentColour = control.TransparentColor;
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x) {
                const int colour = image.RasterBits[y * frame.width + x];
                if (colour == frame.transparentColour) {
                    ++frame.transparentPixels;
                    continue;
                }
                // The frame's offset is added here: on a canvas 640 wide, the first pixel of a
                // frame at 20,10 lands at 10 * 640 + 20 = 6420.
                picture[static_cast<std::size_t>((frame.y + y) * gif->SWidth + frame.x + x)] =
                    static_cast<std::uint8_t>(colour);
            }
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
        // The mask keeps the index within 0 to 15. The colours are the standard palette's, not
        // those of the file's own table.
        const auto& c = display::kPalette[colour & 15];
        image.rgb.insert(image.rgb.end(), {c.r, c.g, c.b});
    }
    return image;
}

}  // namespace recording_tests

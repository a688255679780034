/*
 * Builds an animated GIF in memory through giflib. The constructor opens the stream and writes the
 * screen descriptor, palette and loop extension; addFrame appends one image at a time; finish
 * closes the stream and hands over the bytes. A null gif_ marks an encoder that did not open or
 * has finished, and both methods then answer with a failure.
 */
#include "host/recording/gif_encoder.h"

#include <gif_lib.h>

#include <array>
#include <cstring>

#include "display/palette.h"

namespace host {

namespace {

constexpr int kColourBits = 4;  // sixteen colours
// The application extension that makes browsers and viewers loop the animation.
constexpr std::array<GifByteType, 11> kLoopApplication = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
constexpr std::array<GifByteType, 3> kLoopForEver = {1, 0, 0};

GifFileType* asGif(void* gif) { return static_cast<GifFileType*>(gif); }

// giflib calls this for its output. UserData is the string given to EGifOpen, and returning the
// full length reports that everything was written.
int appendToString(GifFileType* gif, const GifByteType* data, int length) {
    auto* bytes = static_cast<std::string*>(gif->UserData);
    bytes->append(reinterpret_cast<const char*>(data), static_cast<std::size_t>(length));
    return length;
}

Failure gifError(const char* what, int code) {
    const char* reason = GifErrorString(code);
    return failureOf(std::string(what) + ": " + (reason ? reason : "unknown giflib error"));
}

ColorMapObject* paletteMap(const display::Palette& palette) {
    std::array<GifColorType, 16> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) colours[i] = {palette[i].r, palette[i].g, palette[i].b};
    return GifMakeMapObject(1 << kColourBits, colours.data());
}

bool putLoopExtension(GifFileType* gif) {
    return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(gif, kLoopApplication.size(), kLoopApplication.data()) == GIF_OK &&
           EGifPutExtensionBlock(gif, kLoopForEver.size(), kLoopForEver.data()) == GIF_OK &&
           EGifPutExtensionTrailer(gif) == GIF_OK;
}

}  // namespace

GifEncoder::GifEncoder(int width, int height, const display::Palette& palette) {
    // giflib keeps the address of bytes_ from here on, so the encoder must stay where it is; with
    // the copy operations deleted it cannot be moved either.
    GifFileType* gif = EGifOpen(&bytes_, appendToString, &openError_);
    if (!gif) return;
    gif_ = gif;
    // Extensions belong to GIF89a, and the version goes out with the screen descriptor, so it has
    // to be set first.
    EGifSetGifVersion(gif, true);
    ColorMapObject* map = paletteMap(palette);
    const bool ready =
        map && EGifPutScreenDesc(gif, width, height, kColourBits, 0, map) == GIF_OK && putLoopExtension(gif);
    // EGifPutScreenDesc makes its own copy of the map, so this one is freed on success and failure
    // alike.
    GifFreeMapObject(map);
    if (!ready) {
        // Copied before the close, which frees the structure holding it; addFrame and finish
        // report it later.
        openError_ = gif->Error;
        EGifCloseFile(gif, nullptr);
        gif_ = nullptr;
    }
}

GifEncoder::~GifEncoder() {
    if (gif_) EGifCloseFile(asGif(gif_), nullptr);
}

Failed GifEncoder::addFrame(const GifFrame& frame) {
    GifFileType* gif = asGif(gif_);
    if (!gif) return gifError("cannot start the animation", openError_);
    // Each frame stays on the screen under the next one, which paints only
    // what changed: its transparent pixels keep what was there.
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.DelayTime = frame.delayCs;
    control.TransparentColor =
        frame.transparentColour == GifFrame::kOpaque ? NO_TRANSPARENT_COLOR : frame.transparentColour;
    std::array<GifByteType, 4> extension{};
    EGifGCBToExtension(&control, extension.data());
    // A graphics control block applies to the image that follows it, hence the order. The null
    // colour map makes the image use the file's global palette.
    if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, extension.size(), extension.data()) != GIF_OK ||
        EGifPutImageDesc(gif, frame.rect.x, frame.rect.y, frame.rect.width, frame.rect.height, false, nullptr) !=
            GIF_OK)
        return gifError("cannot add a frame", gif->Error);
    std::vector<GifPixelType> row(static_cast<std::size_t>(frame.rect.width));
    for (int y = 0; y < frame.rect.height; ++y) {
        const auto* from = frame.colours.data() + static_cast<std::size_t>(y) * row.size();
        // EGifPutLine takes a pointer it may write through, so each row is copied out of the const
        // frame. The frame must hold width x height colours, as the copy does not check.
        std::memcpy(row.data(), from, row.size());
        if (EGifPutLine(gif, row.data(), frame.rect.width) != GIF_OK) return gifError("cannot add a frame", gif->Error);
    }
    ++frames_;
    return std::nullopt;
}

Result<std::string> GifEncoder::finish() {
    GifFileType* gif = asGif(gif_);
    // Cleared before the close so that the destructor does not close the stream again and later
    // calls find no encoder.
    gif_ = nullptr;
    if (!gif) return gifError("cannot start the animation", openError_);
    int closeError = 0;
    // Closing writes the GIF's trailer, so bytes_ is a whole file only after this succeeds.
    if (EGifCloseFile(gif, &closeError) != GIF_OK) return gifError("cannot finish the animation", closeError);
    return std::move(bytes_);
}

}  // namespace host

// Whether two animated GIFs show the same: the same size, the same number of
// frames, each with the same delay, and the picture after each frame (every
// frame painted over what the ones before left, its transparent pixels
// keeping what was there) the same colour number for colour number. Not a
// test: bench/gif_figures.sh uses it to check that a smaller recording still
// shows what the old one showed.
//   st_gif_compare A.gif B.gif   status 0: they show the same, 1: they differ, 2: unreadable
#include <gif_lib.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Shown {
    int delayCs = 0;
    std::vector<GifByteType> picture;
};

struct Animation {
    int width = 0;
    int height = 0;
    std::vector<Shown> frames;
    std::string error;
};

// Only "leave in place" (or none said) is followed: the recordings use no
// other disposal, and a file with another is refused rather than misread.
bool paintFrame(const GifFileType* gif, int index, std::vector<GifByteType>& picture, Shown& shown) {
    const SavedImage& image = gif->SavedImages[index];
    GraphicsControlBlock control{};
    DGifSavedExtensionToGCB(const_cast<GifFileType*>(gif), index, &control);
    if (control.DisposalMode != DISPOSAL_UNSPECIFIED && control.DisposalMode != DISPOSE_DO_NOT) return false;
    const GifImageDesc& at = image.ImageDesc;
    if (at.Left < 0 || at.Top < 0 || at.Left + at.Width > gif->SWidth || at.Top + at.Height > gif->SHeight)
        return false;
    for (int y = 0; y < at.Height; ++y)
        for (int x = 0; x < at.Width; ++x) {
            const GifByteType colour = image.RasterBits[y * at.Width + x];
            if (colour != control.TransparentColor)
                picture[static_cast<std::size_t>((at.Top + y) * gif->SWidth + at.Left + x)] = colour;
        }
    shown.delayCs = control.DelayTime;
    shown.picture = picture;
    return true;
}

Animation readAnimation(const char* path) {
    Animation animation;
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path, &error);
    if (!gif) {
        animation.error = GifErrorString(error);
        return animation;
    }
    if (DGifSlurp(gif) != GIF_OK) {
        animation.error = GifErrorString(gif->Error);
    } else {
        animation.width = gif->SWidth;
        animation.height = gif->SHeight;
        std::vector<GifByteType> picture(static_cast<std::size_t>(gif->SWidth * gif->SHeight), 0);
        for (int i = 0; i < gif->ImageCount && animation.error.empty(); ++i) {
            Shown shown;
            if (!paintFrame(gif, i, picture, shown)) animation.error = "frame " + std::to_string(i) + " not read";
            animation.frames.push_back(std::move(shown));
        }
    }
    DGifCloseFile(gif, &error);
    return animation;
}

// The first difference, or an empty text when they show the same.
std::string firstDifference(const Animation& a, const Animation& b) {
    if (a.width != b.width || a.height != b.height) return "the sizes differ";
    if (a.frames.size() != b.frames.size()) return "the numbers of frames differ";
    for (std::size_t i = 0; i < a.frames.size(); ++i) {
        if (a.frames[i].delayCs != b.frames[i].delayCs) return "frame " + std::to_string(i) + ": the delays differ";
        if (a.frames[i].picture != b.frames[i].picture) return "frame " + std::to_string(i) + ": the pictures differ";
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: st_gif_compare A.gif B.gif\n");
        return 2;
    }
    const Animation a = readAnimation(argv[1]), b = readAnimation(argv[2]);
    for (const auto* animation : {&a, &b})
        if (!animation->error.empty()) {
            std::fprintf(stderr, "st_gif_compare: %s: %s\n", animation == &a ? argv[1] : argv[2],
                         animation->error.c_str());
            return 2;
        }
    const std::string difference = firstDifference(a, b);
    if (!difference.empty()) {
        std::printf("%s\n", difference.c_str());
        return 1;
    }
    std::printf("the same: %zu frames of %d x %d, every delay and every pixel\n", a.frames.size(), a.width, a.height);
    return 0;
}

// F12 in the window: the screen as the window shows it, a PNG in the
// pictures folder, told on stderr, in the title and over the picture.
#pragma once

#include <filesystem>

#include "display/display.h"
#include "display/palette.h"
#include "host/window/title_notes.h"

namespace host {

class ScreenshotKey {
public:
    // `picturesFolder` empty: no home folder is known. The pictures are in
    // `palette`, which must outlive this.
    ScreenshotKey(std::filesystem::path picturesFolder, TitleNotes& notes, const display::Palette& palette)
        : folder_(std::move(picturesFolder)), notes_(notes), palette_(palette) {}

    void take(const display::Framebuffer& framebuffer);

private:
    std::filesystem::path folder_;
    TitleNotes& notes_;
    const display::Palette& palette_;
};

}  // namespace host

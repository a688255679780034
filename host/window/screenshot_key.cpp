#include "host/window/screenshot_key.h"

#include "host/files/utf8_path.h"
#include "host/pictures/screenshot_file.h"
#include "host/window/real_now.h"

namespace host {

void ScreenshotKey::take(const display::Framebuffer& framebuffer) {
    if (folder_.empty()) {
        notes_.tellFailure(cannotWrite("the screen", "no home folder is known (--output-dir names a folder)"));
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    const auto shot = saveScreenshot(folder_, localNow(), framebuffer, palette_);
    if (!shot) {
        notes_.tellFailure(shot.failure());
        return;
    }
    say("the screen is saved in " + utf8OfPath(*shot));
    // The file by its name: a whole path would be cut from the left (stderr and F1 tell where).
    notes_.note("Снимок сохранён: " + utf8OfPath(shot->filename()));
}

}  // namespace host

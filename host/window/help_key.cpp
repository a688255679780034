/*
 * Builds the window's own help lines and puts the help panel over the picture or takes it away,
 * painting at once after either change.
 */
#include "host/window/help_key.h"

#include "display/cp866.h"
#include "host/files/utf8_path.h"
#include "host/overlay/overlay_drawing.h"
#include "host/overlay/overlay_text.h"

namespace host {

using namespace display::literals;

namespace {

// "WHAT: PATH", the path shortened from the left to fit the panel.
overlay::PanelLine placeLine(std::string_view what, const std::string& path) {
    // The subtraction is unsigned, so what must be no longer than the panel's text width; the path
    // gets the columns that remain.
    const auto room = static_cast<std::size_t>(overlay::kPanelTextWidth) - what.size();
    return {{}, std::string(what) + overlay::shortenedFromLeft(overlay::overlayText(path), room)};
}

}  // namespace

std::vector<overlay::PanelLine> windowHelpLines(const std::filesystem::path& picturesFolder,
                                                const std::string& resultsPath) {
    std::vector<overlay::PanelLine> lines = {
        {std::string("F11"_cp), std::string("во весь экран"_cp)},
        {std::string("F12"_cp), std::string("снимок экрана"_cp)},
        {std::string("Ctrl+F12"_cp), std::string("запись в GIF (начать/закончить)"_cp)},
        {std::string("F1"_cp), std::string("эта помощь"_cp)},
    };
    if (picturesFolder.empty()) lines.push_back({{}, std::string("Снимки не сохраняются: нет домашней папки"_cp)});
    else lines.push_back(placeLine("Снимки и записи: "_cp, utf8OfPath(picturesFolder)));
    if (resultsPath.empty() || resultsPath == "none")
        lines.push_back({{}, std::string("Результаты не записываются"_cp)});
    else lines.push_back(placeLine("Результаты: "_cp, resultsPath));
    return lines;
}

// The screen's lines are asked for at each opening, so they match what is shown then, while
// windowLines_ stays as given at construction.
void HelpKey::open() {
    overlay_.openPanel(overlay::helpPanelLines(pointing_.screenShown(), windowLines_));
    picture_.presentNow();
}

void HelpKey::close() {
    // With no panel open this returns before painting, so a needless close costs no present.
    if (!isOpen()) return;
    overlay_.closePanel();
    picture_.presentNow();
}

}  // namespace host

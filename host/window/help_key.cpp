/*
 * Builds the window's part of the F1 panel and puts the panel up or takes it down. open() reads
 * the pupil's state and name and the screen shown at that moment, windowHelpLines() turns them and
 * the stored places into lines, and the overlay holds the result. Whether the panel is open is
 * asked of the overlay, so no second flag can disagree with it.
 */
#include "host/window/help_key.h"

#include <algorithm>

#include "display/cp866.h"
#include "host/files/utf8_path.h"
#include "host/overlay/overlay_drawing.h"
#include "host/overlay/overlay_text.h"

namespace host {

using namespace display::literals;

namespace {

// "WHAT: PATH", the path shortened from the left to fit the panel.
overlay::PanelLine placeLine(std::string_view what, const std::string& path) {
    // The label must be no longer than the panel's width: the subtraction is unsigned and would
    // wrap round to a huge room.
    const auto room = static_cast<std::size_t>(overlay::kPanelTextWidth) - what.size();
    return {{}, std::string(what) + overlay::shortenedFromLeft(overlay::overlayText(path), room)};
}

// "Ученик: NAME", the name cut at the panel's width; or what stands for none.
overlay::PanelLine pupilLine(PupilState state, const std::string& pupil) {
    switch (state) {
    case PupilState::named: {
        constexpr auto what = "Ученик: "_cp;
        std::string name = overlay::overlayText(pupil);
        // The label's 8 characters are 8 bytes in CP866, so the name gets the panel's width less
        // 8. Without the min, resize would pad a shorter name with NUL characters.
        name.resize(std::min(name.size(), static_cast<std::size_t>(overlay::kPanelTextWidth) - what.size()));
        return {{}, std::string(what) + name};
    }
    case PupilState::unnamed:
        return {{}, std::string("Ученик: не указан"_cp)};
    // Both states leave the switch for the line below it: until an answer is given, there is no
    // name to show.
    case PupilState::toBeAsked:
    case PupilState::asking:
        break;
    }
    return {{}, std::string("Ученик: имя спросят при входе в таблицу"_cp)};
}

}  // namespace

std::vector<overlay::PanelLine> windowHelpLines(const WindowPlaces& places, PupilState state,
                                                const std::string& pupil) {
    std::vector<overlay::PanelLine> lines = {
        {std::string("F11"_cp), std::string("во весь экран"_cp)},
        {std::string("F12"_cp), std::string("снимок экрана"_cp)},
        {std::string("Ctrl+F12"_cp), std::string("запись в GIF (начать/закончить)"_cp)},
        {std::string("F5"_cp), std::string("открыть отчёт в браузере"_cp)},
        {std::string("F1"_cp), std::string("эта помощь"_cp)},
    };
    if (places.picturesFolder.empty())
        lines.push_back({{}, std::string("Снимки не сохраняются: нет домашней папки"_cp)});
    else lines.push_back(placeLine("Снимки и записи: "_cp, utf8OfPath(places.picturesFolder)));
    // Besides an empty path, the word "none" means no log here; without this test it would be
    // shown as a file's path.
    if (places.resultsPath.empty() || places.resultsPath == "none")
        lines.push_back({{}, std::string("Результаты не записываются"_cp)});
    else lines.push_back(placeLine("Результаты: "_cp, places.resultsPath));
    if (places.reportPath.empty()) lines.push_back({{}, std::string("Отчёт не записывается"_cp)});
    else lines.push_back(placeLine("Отчёт: "_cp, places.reportPath));
    lines.push_back(pupilLine(state, pupil));
    return lines;
}

void HelpKey::open() {
    overlay_.openPanel(
        overlay::helpPanelLines(pointing_.screenShown(), windowHelpLines(places_, pupil_.state(), pupil_.name())));
    picture_.presentNow();
}

void HelpKey::close() {
    // With no panel up, this returns before presenting, so a needless call costs no repaint.
    if (!isOpen()) return;
    overlay_.closePanel();
    picture_.presentNow();
}

}  // namespace host

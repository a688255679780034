// F1 in the window: the help panel for the screen shown now, over the
// picture, until any key or a click closes it. Neither F1 nor the key that
// closes the panel reaches the program.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/pointing.h"
#include "host/overlay/help_words.h"
#include "host/overlay/overlay.h"
#include "host/window/presenter.h"

namespace host {

// The window's own lines of the panel: its keys, where F12 and Ctrl+F12 save
// (`picturesFolder`, empty when no home folder is known) and the results log
// (`resultsPath`, empty or "none" for none).
std::vector<overlay::PanelLine> windowHelpLines(const std::filesystem::path& picturesFolder,
                                                const std::string& resultsPath);

class HelpKey {
public:
    HelpKey(overlay::Overlay& overlay, Presenter& picture, const app::Pointing& pointing,
            std::vector<overlay::PanelLine> windowLines)
        : overlay_(overlay), picture_(picture), pointing_(pointing), windowLines_(std::move(windowLines)) {}

    void open();
    void close();
    bool isOpen() const { return overlay_.panelOpen(); }

private:
    overlay::Overlay& overlay_;
    Presenter& picture_;
    const app::Pointing& pointing_;
    std::vector<overlay::PanelLine> windowLines_;
};

}  // namespace host

// F1 in the window: the help panel for the screen shown now, with where the
// window's files go and whose they are, over the picture, until any key or
// a click closes it. Neither F1 nor the key that
// closes the panel reaches the program.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/pointing.h"
#include "host/overlay/help_words.h"
#include "host/overlay/overlay.h"
#include "host/window/presenter.h"
#include "host/window/pupil_prompt.h"

namespace host {

// Where the window's files go.
struct WindowPlaces {
    std::filesystem::path picturesFolder;  // F12's and Ctrl+F12's; empty when no home folder is known
    std::string resultsPath;               // the results log; empty or "none" for none
    std::string reportPath;                // the session's report; empty for none
};

// The window's own lines of the panel: its keys, where its files go, and
// the pupil's name (`pupil`, in `state`) or that none was given.
std::vector<overlay::PanelLine> windowHelpLines(const WindowPlaces& places, PupilState state, const std::string& pupil);

class HelpKey {
public:
    HelpKey(overlay::Overlay& overlay, Presenter& picture, const app::Pointing& pointing, WindowPlaces places,
            const PupilPrompt& pupil)
        : overlay_(overlay), picture_(picture), pointing_(pointing), places_(std::move(places)), pupil_(pupil) {}

    void open();
    void close();
    bool isOpen() const { return overlay_.panelOpen(); }

private:
    overlay::Overlay& overlay_;
    Presenter& picture_;
    const app::Pointing& pointing_;
    WindowPlaces places_;
    const PupilPrompt& pupil_;
};

}  // namespace host

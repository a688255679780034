// The help panel's words: the keys of the screen shown now, then the host's
// own lines (its keys, where its files go), then how the panel closes. All
// in code page 866.
#pragma once

#include <string>
#include <vector>

#include "app/screen_now.h"

namespace host::overlay {

// One line of the panel: the keys (drawn in their own colour) and what they
// do, shown as "KEYS - WORDS"; a line without keys is its words alone, and
// a line of neither is a rule across the panel.
struct PanelLine {
    std::string keys;
    std::string words;

    bool isRule() const { return keys.empty() && words.empty(); }
    bool operator==(const PanelLine&) const = default;
};

// The keys of a screen of this kind; none for the closing picture or before
// the first screen.
std::vector<PanelLine> screenKeys(app::ScreenKind kind);

// The whole panel: the screen's keys, a rule, `hostLines`, a rule and "Любая
// клавиша - закрыть" (the screen's keys and their rule left out when it has none).
std::vector<PanelLine> helpPanelLines(const app::ScreenNow& screen, const std::vector<PanelLine>& hostLines);

// The cells a line takes on the panel.
std::size_t lineWidth(const PanelLine& line);

}  // namespace host::overlay

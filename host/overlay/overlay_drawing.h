// What a host draws over the program's picture, never into it: the help
// panel, the name prompt, the hint at the start and a notice. Each takes the framebuffer (the
// screen's colour numbers, 640 x 350) and returns a copy with its own cells
// drawn on the text grid, in the screen's font and colours.
#pragma once

#include <string_view>
#include <vector>

#include "display/colours.h"
#include "display/display.h"
#include "host/overlay/help_words.h"
#include "host/overlay/name_prompt.h"

namespace host::overlay {

struct CellColours {
    int foreground = 0;
    int background = 0;
};

// The panel (and the name prompt): a light cyan frame, the heading and the keys in yellow, the
// words in white, on blue; the hint black on light grey; a notice white on
// blue. Text is only ever white or yellow on blue or black on light grey,
// which read at 4.5 : 1 or better in the standard palette and the projector's.
inline constexpr CellColours kPanelFrame{display::colour::lightCyan, display::colour::blue};
inline constexpr CellColours kPanelHeading{display::colour::yellow, display::colour::blue};
inline constexpr CellColours kPanelKeys{display::colour::yellow, display::colour::blue};
inline constexpr CellColours kPanelWords{display::colour::white, display::colour::blue};
inline constexpr CellColours kHintColours{display::colour::black, display::colour::lightGrey};
inline constexpr CellColours kNoticeColours{display::colour::white, display::colour::blue};
// The name prompt's field: black on light grey, as the hint.
inline constexpr CellColours kNameField = kHintColours;

// The widest line the panel holds: the screen's 80 columns less the frame
// and a blank column either side.
inline constexpr int kPanelTextWidth = display::kTextColumns - 4;
// The longest notice: the screen's width less a blank either side.
inline constexpr int kNoticeWidth = display::kTextColumns - 2;

// The text rows of the hint and of a notice.
inline constexpr int kHintRow = display::kTextRows;
inline constexpr int kNoticeRow = display::kTextRows - 1;

// Where a panel of `lines` stands on the text grid: centred, its frame included.
struct PanelPlace {
    int top = 0, left = 0;  // the frame's top left cell (1-based)
    int height = 0, width = 0;
};
PanelPlace panelPlace(const std::vector<PanelLine>& lines);

// The panel framed with box-drawing characters, "Помощь" in its top edge.
// Lines wider than kPanelTextWidth, and lines past the screen's rows, are cut.
display::Framebuffer withHelpPanel(const display::Framebuffer& picture, const std::vector<PanelLine>& lines);

// The name prompt's panel, "Ученик" in its top edge, framed and placed as
// the help panel; its field holds what was typed and the cursor after it.
display::Framebuffer withNamePrompt(const display::Framebuffer& picture, const NamePrompt& prompt);

// "F1 - помощь" at the right of the bottom row, black on light grey.
display::Framebuffer withHint(const display::Framebuffer& picture);

// `text` (code page 866) on the row above the hint, centred, white on blue;
// its start cut away (after "...") if it is longer than kNoticeWidth.
display::Framebuffer withNotice(const display::Framebuffer& picture, std::string_view text);

}  // namespace host::overlay

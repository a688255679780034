// Every text a host draws over the picture (the help panel, the name prompt
// and its field, the hint, a notice) reads at 4.5 : 1 or better (WCAG 2.1)
// in the standard palette and in the projector's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "display/palette.h"
#include "host/overlay/overlay_drawing.h"

namespace {

namespace overlay = host::overlay;

double linearChannel(std::uint8_t value) {
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double relativeLuminance(const display::Rgb& c) {
    return 0.2126 * linearChannel(c.r) + 0.7152 * linearChannel(c.g) + 0.0722 * linearChannel(c.b);
}

double contrast(const display::Rgb& a, const display::Rgb& b) {
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(OverlayColours, EveryTextReadsInBothPalettes) {
    struct Case {
        const char* what;
        overlay::CellColours colours;
    };
    const Case cases[] = {
        {"the panel's heading", overlay::kPanelHeading},
        {"the panel's keys", overlay::kPanelKeys},
        {"the panel's words", overlay::kPanelWords},
        {"the name's field", overlay::kNameField},
        {"the hint", overlay::kHintColours},
        {"a notice", overlay::kNoticeColours},
    };
    struct Named {
        const char* name;
        const display::Palette& palette;
    };
    for (const auto& [name, palette] :
         {Named{"standard", display::kPalette}, Named{"projector", display::kProjectorPalette}})
        for (const auto& c : cases) {
            const double ratio = contrast(palette[static_cast<std::size_t>(c.colours.foreground)],
                                          palette[static_cast<std::size_t>(c.colours.background)]);
            EXPECT_GE(ratio, 4.5) << c.what << " in the " << name << " palette";
        }
}

}  // namespace

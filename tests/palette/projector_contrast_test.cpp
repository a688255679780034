// The projector's palette keeps every text of the program readable and every
// drawn line visible: the colour pairs are those the program's screens show,
// collected from real runs through every screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/run_program.h"
#include "display/colours.h"
#include "display/font.h"
#include "display/palette.h"
#include "fuzz/seed_sessions.h"
#include "host/headless/scripted_keys.h"
#include "tests/support/headless_run.h"

namespace {

// WCAG 2.1: text at least 4.5 : 1 against what is behind it, lines and other
// graphics at least 3 : 1 against what surrounds them.
constexpr double kLeastTextContrast = 4.5;
constexpr double kLeastLineContrast = 3.0;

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

// A colour shown on another: (the glyph's or the line's, the one behind it).
using ColourPair = std::pair<int, int>;

// A text cell's glyph shows no text when it is blank or a full block.
bool glyphShowsText(int code) {
    bool anyInk = false, anyPaper = false;
    for (int y = 0; y < display::kGlyphHeight; ++y)
        for (int x = 0; x < display::kGlyphWidth; ++x) (display::glyphPixel(code, x, y) ? anyInk : anyPaper) = true;
    return anyInk && anyPaper;
}

// What the screens of the runs showed.
struct ShownColours {
    std::set<ColourPair> textPairs;  // (glyph colour, colour behind it)
    std::set<int> graphicsColours;   // every colour a picture in graphics mode used
};

void collectTextMode(const display::Display& display, ShownColours& shown) {
    for (int row = 1; row <= display::kTextRows; ++row)
        for (int column = 1; column <= display::kTextColumns; ++column) {
            const auto& cell = display.cell(row, column);
            if (glyphShowsText(cell.code)) shown.textPairs.insert({cell.foreground, cell.background});
        }
}

// Text written in graphics mode is opaque: the glyph in its colour, the rest
// of the cell black. A cell of exactly two colours, one of them black, is
// such a text (or a line over the black background, which must stand out as
// much).
void collectGraphicsMode(const display::Display& display, ShownColours& shown) {
    for (int y = 0; y < display::kScreenHeight; ++y)
        for (int x = 0; x < display::kScreenWidth; ++x) shown.graphicsColours.insert(display.pixel(x, y));
    for (int top = 0; top < display::kScreenHeight; top += display::kGlyphHeight)
        for (int left = 0; left < display::kScreenWidth; left += display::kGlyphWidth) {
            std::set<int> colours;
            for (int y = top; y < top + display::kGlyphHeight; ++y)
                for (int x = left; x < left + display::kGlyphWidth; ++x) colours.insert(display.pixel(x, y));
            if (colours.size() == 2 && colours.contains(display::colour::black))
                shown.textPairs.insert({*colours.rbegin(), display::colour::black});
        }
}

void collect(const display::Display& display, ShownColours& shown) {
    if (display.mode() == display::Mode::text) collectTextMode(display, shown);
    else collectGraphicsMode(display, shown);
}

// Types a key script as a headless run does, looking at the screen at every
// wait for a key.
class CollectingKeys final : public display::KeySource {
public:
    CollectingKeys(display::Machine& machine, host::KeyList keys, ShownColours& shown)
        : machine_(machine), keys_(std::move(keys)), shown_(shown) {}

    void keyboardIdle(display::Keyboard& keyboard) override {
        collect(machine_.display, shown_);
        if (keys_.done()) throw display::ProgramStop{display::ExitStatus::keysRanOut};
        if (auto failure = keys_.typeNext(machine_, keyboard)) throw *failure;
    }

private:
    display::Machine& machine_;
    host::ScriptedKeys keys_;
    ShownColours& shown_;
};

// Every menu highlight, then every seed session of the fuzzer: the title, the
// text description, the seven pictures, the table typed into, the range
// questions, a result and a verdict, and the tour to the closing picture.
std::vector<std::string> screenScripts() {
    std::vector<std::string> scripts{testing_support::kPastTitle + "{Down}{Down}{Down}{Down}"};
    for (const auto& session : fuzz::kSeedSessions) scripts.emplace_back(session.script);
    return scripts;
}

const ShownColours& shownColours() {
    static const ShownColours shown = [] {
        ShownColours colours;
        for (const auto& script : screenScripts()) {
            display::Machine machine;
            CollectingKeys keys(machine, testing_support::keysOf(script), colours);
            app::runProgram(machine, keys);
            collect(machine.display, colours);  // the last picture
        }
        return colours;
    }();
    return shown;
}

std::string colourName(int colour) {
    static constexpr const char* kNames[16] = {"black",     "blue",          "green",       "cyan",
                                               "red",       "magenta",       "brown",       "light grey",
                                               "dark grey", "light blue",    "light green", "light cyan",
                                               "light red", "light magenta", "yellow",      "white"};
    return std::to_string(colour) + " " + kNames[colour & 15];
}

struct Measured {
    ColourPair pair;
    double ratio;
};

// The pairs in the projector's palette, the lowest contrast first.
std::vector<Measured> measured(const std::set<ColourPair>& pairs) {
    std::vector<Measured> all;
    for (const auto& pair : pairs)
        all.push_back({pair, contrast(display::kProjectorPalette[static_cast<std::size_t>(pair.first)],
                                      display::kProjectorPalette[static_cast<std::size_t>(pair.second)])});
    std::sort(all.begin(), all.end(), [](const Measured& a, const Measured& b) { return a.ratio < b.ratio; });
    return all;
}

std::string table(const std::vector<Measured>& all, const char* what) {
    std::string out = std::string(what) + " on colour behind it: contrast in the projector's palette\n";
    for (const auto& m : all) {
        char ratio[16];
        std::snprintf(ratio, sizeof ratio, "%.2f", m.ratio);
        out += "  " + colourName(m.pair.first) + " on " + colourName(m.pair.second) + ": " + ratio + " : 1\n";
    }
    return out;
}

TEST(ProjectorPalette, EveryTextTheScreensShowKeepsItsContrast) {
    const auto& pairs = shownColours().textPairs;
    using namespace display::colour;
    // The menu's highlighted item and the others, the table's cursor and
    // its numbers: the runs reached the screens that show them.
    for (const ColourPair& shown :
         {ColourPair{yellow, blue}, ColourPair{yellow, black}, ColourPair{yellow, green}, ColourPair{white, green}})
        EXPECT_TRUE(pairs.contains(shown)) << colourName(shown.first) << " on " << colourName(shown.second);
    EXPECT_GE(pairs.size(), 8u);
    const auto all = measured(pairs);
    std::cout << table(all, "text");
    for (const auto& m : all)
        EXPECT_GE(m.ratio, kLeastTextContrast)
            << colourName(m.pair.first) << " on " << colourName(m.pair.second) << "\n"
            << table(all, "text");
}

TEST(ProjectorPalette, EveryDrawnLineStandsOutFromTheBackground) {
    std::set<ColourPair> lines;
    for (const int colour : shownColours().graphicsColours)
        if (colour != display::colour::black) lines.insert({colour, display::colour::black});
    EXPECT_GE(lines.size(), 4u);
    const auto all = measured(lines);
    std::cout << table(all, "line");
    for (const auto& m : all)
        EXPECT_GE(m.ratio, kLeastLineContrast) << colourName(m.pair.first) << "\n" << table(all, "line");
}

}  // namespace

// The title picture, drawn group by group in the order the pupil sees it
// build up: board, sponge, chalk, instrument panel, date, protractor, credits.
#include "title/title_picture.h"

#include <cmath>

#include "title/board_colours.h"

namespace title {

namespace {

struct ScenePoint {
    float x, y;
};

struct SceneLine {
    float x1, y1, x2, y2;
};

struct SceneCircle {
    float cx, cy, radius;
};

struct SceneArc {
    float cx, cy, radius;
    display::ArcAngles angles;
};

// --- the board ---
constexpr SceneBox kBoard{50, 50, 270, 150};
constexpr SceneBox kLeftHanger{70, 50, 73, 47};
constexpr SceneBox kRightHanger{250, 50, 247, 47};
constexpr SceneBox kChalkLedge{45, 151, 275, 153};

// --- the sponge and the chalk on the ledge ---
struct DotScatter {
    float left, top;    // the first column and row a dot can take
    float width, height;  // how many columns and rows it can take
    int count;
};
constexpr DotScatter kSpongeDots{80, 140, 25, 9, 50};
constexpr SceneBox kChalk{110, 149, 120, 147};
constexpr ScenePoint kChalkEnd{120, 147};

// --- the instrument panel at the left screen edge ---
constexpr SceneBox kPanel{0, 50, 47, 96};
constexpr std::array<SceneBox, 4> kMeterCases = {{
    {5, 53, 21, 65},   // upper left
    {27, 53, 43, 65},  // upper right
    {27, 67, 43, 79},  // lower right
    {5, 67, 21, 79},   // lower left
}};
constexpr SceneCircle kLamp{24, 57, 1};
constexpr std::array<SceneBox, 4> kMeterBaseStrips = {{
    {27, 76, 43, 79},
    {27, 62, 43, 65},
    {5, 62, 21, 65},
    {5, 76, 21, 79},
}};
constexpr std::array<SceneCircle, 7> kKnobsAndTerminals = {{
    {36, 86, 1.5f},
    {12, 86, 1.5f},
    {24, 90, 2.5f},
    {24, 90, 1.5f},
    {6, 94, 1},
    {36, 94, 1},
    {41, 94, 1},
}};
constexpr SceneLine kMiddleKnobPointer{27, 88, 29, 87};
constexpr std::array<SceneLine, 6> kNeedlesAndV = {{
    {36, 76, 30, 71},  // lower right needle
    {13, 76, 7, 71},   // lower left needle
    {36, 62, 40, 56},  // upper right needle
    {34, 59, 36, 56},  // right stroke of the V
    {15, 63, 7, 56},   // upper left needle
    {34, 59, 31, 56},  // left stroke of the V
}};

// --- the protractor under the board: a tilted half ring ---
constexpr SceneArc kProtractorInnerArc{120, 170, 12, {4.5f, 0.57f}};
constexpr SceneArc kProtractorOuterArc{120, 170, 18, {4.1f, 1.0f}};
constexpr SceneLine kProtractorOuterEdge{110, 181, 129, 159};
constexpr SceneLine kProtractorInnerEdge{117, 179, 129, 165};
constexpr ScenePoint kProtractorFillSeed{129, 163};
constexpr SceneCircle kProtractorRing{129, 165, 1};

void fill(display::Display& display, const SceneBox& box, std::optional<int> colour = {}) {
    display.fillBox(box.x1, box.y1, box.x2, box.y2, colour);
}

void outline(display::Display& display, const SceneBox& box, std::optional<int> colour = {}) {
    display.drawBox(box.x1, box.y1, box.x2, box.y2, colour);
}

void line(display::Display& display, const SceneLine& l, std::optional<int> colour = {}) {
    display.drawLine(l.x1, l.y1, l.x2, l.y2, colour);
}

void circle(display::Display& display, const SceneCircle& c, std::optional<int> colour = {}) {
    display.drawCircle(c.cx, c.cy, c.radius, colour);
}

void arc(display::Display& display, const SceneArc& a, std::optional<int> colour = {}) {
    display.drawCircle(a.cx, a.cy, a.radius, colour, a.angles);
}

void drawBoard(display::Display& display) {
    fill(display, kBoard, kBoardGrey);
    outline(display, kBoard, kLightGrey);
    outline(display, kLeftHanger);
    outline(display, kRightHanger);
    fill(display, kChalkLedge, kLightGrey);
}

// Each dot takes its row from one random value and then its column from the
// next.
void speckleSponge(context::Program& program) {
    auto& display = program.display();
    auto& pass = program.state.stepValue;
    for (pass = 1; pass <= static_cast<float>(kSpongeDots.count); pass += 1) {
        const double rowDraw = program.machine.random.next();
        const auto y = static_cast<float>(kSpongeDots.top + std::floor(kSpongeDots.height * rowDraw));
        const double columnDraw = program.machine.random.next();
        const auto x = static_cast<float>(kSpongeDots.left + std::floor(kSpongeDots.width * columnDraw));
        display.plot(x, y, kBoardGrey);
    }
}

void drawSponge(context::Program& program) {
    fill(program.display(), kSpongeBox, kYellow);
    speckleSponge(program);
}

void drawChalk(display::Display& display) {
    fill(display, kChalk);
    display.plot(kChalkEnd.x, kChalkEnd.y, kBrown);
}

void drawInstrumentPanel(display::Display& display) {
    fill(display, kPanel, kLightGrey);
    for (const auto& meter : kMeterCases) outline(display, meter, kBlack);
    circle(display, kLamp, kBlack);
    display.plot(kLamp.cx, kLamp.cy, kLightRed);
    for (const auto& strip : kMeterBaseStrips) fill(display, strip, kBlack);
    for (const auto& knob : kKnobsAndTerminals) circle(display, knob, kBlack);
    line(display, kMiddleKnobPointer, kBlack);
    for (const auto& needle : kNeedlesAndV) line(display, needle, kBlack);
}

// Two arcs closed by their straight edges make the outline of the band,
// which is then filled grey.
void drawProtractor(display::Display& display) {
    arc(display, kProtractorInnerArc);
    arc(display, kProtractorOuterArc);
    line(display, kProtractorOuterEdge);
    line(display, kProtractorInnerEdge);
    display.floodFill(kProtractorFillSeed.x, kProtractorFillSeed.y, kBoardGrey, kWhite);
    circle(display, kProtractorRing, kWhite);
}

}  // namespace

void plotLettering(display::Display& display, std::span<const LetteringGlyph> glyphs, std::optional<int> colour) {
    for (const auto& glyph : glyphs)
        for (const auto& point : glyph.points) display.plot(point.x, point.y, colour);
}

void drawTitlePicture(context::Program& program) {
    auto& display = program.display();
    drawBoard(display);
    drawSponge(program);
    drawChalk(display);
    drawInstrumentPanel(display);
    plotLettering(display, dateLettering(), kWhite);
    drawProtractor(display);
    plotLettering(display, creditsLettering(), kWhite);
}

void drawLabWorkLettering(display::Display& display) { plotLettering(display, labWorkLettering()); }

}  // namespace title

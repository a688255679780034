/*
 * Builds the lines of the help panel from constant tables, one table for each group of screens
 * that share their keys. A screen kind selects a table, its rows are copied into owning PanelLine
 * strings, and the host's lines and the closing line follow. Widths are counted in bytes, which
 * works because code page 866 has one byte for each character cell.
 */
#include "host/overlay/help_words.h"

#include <span>
#include <string_view>

#include "display/cp866.h"

namespace host::overlay {

using namespace display::literals;

namespace {

struct Words {
    std::string_view keys;
    std::string_view words;
};

// lineWidth counts this dash and overlay_drawing.cpp draws its own copy; the two must stay equally
// long or the panel is sized wrongly.
constexpr std::string_view kDash = " - ";

constexpr Words kSpaceGoesOn[] = {{"Пробел"_cp, "дальше"_cp}};

constexpr Words kMenu[] = {
    {"↑ ↓"_cp, "выбрать пункт"_cp},
    {"Enter"_cp, "начать"_cp},
};

// The editor's keys, as table/table_editor.cpp takes them.
constexpr Words kTableEditor[] = {
    {"Цифры, точка или запятая"_cp, "ввести число"_cp},
    {"← →"_cp, "по клетке и между клетками"_cp},
    {"Backspace, Delete"_cp, "стереть"_cp},
    {"Enter"_cp, "к следующей клетке"_cp},
    {"↓ из строки погрешностей"_cp, "к кнопке \"КОНЕЦ ВВОДА\""_cp},
    {"Enter на кнопке"_cp, "проверить и вычислить"_cp},
};

// The answers table/value_check.cpp takes: Y and N, and the letters of the
// Russian layout on those keys.
constexpr Words kRangeQuestion[] = {
    {"Y, н или Enter"_cp, "да, изменить значение"_cp},
    {"N или т"_cp, "нет, оставить как есть"_cp},
};

constexpr Words kClosing{"Любая клавиша"_cp, "закрыть"_cp};

// The span points into the constant tables above, so it stays valid after the return. There is no
// default case, which lets a compiler warn when a new kind is not handled.
std::span<const Words> wordsOf(app::ScreenKind kind) {
    switch (kind) {
    case app::ScreenKind::title:
    case app::ScreenKind::textDescription:
    case app::ScreenKind::picture:
    case app::ScreenKind::result:
        return kSpaceGoesOn;
    case app::ScreenKind::menu:
        return kMenu;
    case app::ScreenKind::tableEditor:
        return kTableEditor;
    case app::ScreenKind::rangeQuestion:
        return kRangeQuestion;
    case app::ScreenKind::none:
    case app::ScreenKind::closing:
        break;
    }
    return {};
}

PanelLine lineOf(const Words& words) { return {std::string(words.keys), std::string(words.words)}; }

}  // namespace

std::vector<PanelLine> screenKeys(app::ScreenKind kind) {
    std::vector<PanelLine> lines;
    for (const auto& words : wordsOf(kind)) lines.push_back(lineOf(words));
    return lines;
}

// Default-constructed lines are the rules. For the menu and three host lines this gives 2 + 1 + 3
// + 1 + 1 = 8 lines; without screen keys the first rule is skipped, so the panel does not open
// with one.
std::vector<PanelLine> helpPanelLines(const app::ScreenNow& screen, const std::vector<PanelLine>& hostLines) {
    std::vector<PanelLine> lines = screenKeys(screen.kind);
    if (!lines.empty()) lines.push_back({});
    lines.insert(lines.end(), hostLines.begin(), hostLines.end());
    lines.push_back({});
    lines.push_back(lineOf(kClosing));
    return lines;
}

// "Enter" with "начать" takes 5 + 3 + 6 = 14 cells; a rule counts 0 and so never widens the panel.
std::size_t lineWidth(const PanelLine& line) {
    if (line.keys.empty()) return line.words.size();
    return line.keys.size() + kDash.size() + line.words.size();
}

}  // namespace host::overlay

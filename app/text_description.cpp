// The text description: what to prepare for the practical and which three
// quantities are measured. It is written in the colours the menu left.
#include "app/text_description.h"

#include <array>
#include <string_view>

#include "display/cp866.h"
#include "display/placed_text.h"

namespace app {

using namespace display::literals;

namespace {

constexpr std::array<display::PlacedText, 8> kDescriptionLines = {{
    {5, 1, "Перед началом выполнения практической работы приготовте все,что для этого нyжно:"_cp},
    {6, 1, "КАPКАСИК,ШTАTИВ С ЛАПКОЙ,ЛИНEЙКУ,PEЗИНКУ,НИTКУ,ГPУЗ,EМКОСTЬ С ВОДОЙ"_cp},
    {7, 1, "Далее произведите опыты по определению ⌂X', ⌂X, L, где:"_cp},
    {9, 6, "⌂X'-длина,на которую растянется резинка при подвешивании на нее груза"_cp},
    {10, 6, "⌂X-длина,на которую растянется резинка в опыте с каркасиком"_cp},
    {11, 6, "L-периметр каркасика "_cp},
    {13, 1, "Затем данные занесите в таблицу."_cp},
    {20, 30, "НАЖМИТЕ ПРОБЕЛ"_cp},
}};

}  // namespace

void runTextDescription(context::Program& program) {
    auto& display = program.display();
    display.clearScreen();
    display::printTexts(display, kDescriptionLines);
    do {
        program.state.descriptionKeyText = program.keyboard().pollKey();
    } while (program.state.descriptionKeyText != " ");
}

}  // namespace app

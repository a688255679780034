// Every variable of the program. resetProgramState assigns a fresh one, so
// every number is 0, every text empty and every block store empty again.
#pragma once

#include <array>
#include <string>

#include "program/scene_state.h"
#include "program/table_state.h"
#include "program/title_state.h"

namespace context {

struct ProgramState {
    // Background colour of each menu item: 1 for the highlighted one, 0 else.
    std::array<float, 4> menuHighlight{};
    // What the last poll of the menu, the title or the table returned.
    std::string keyText;
    // The counter of every drawing loop of the title and the scenes.
    float stepValue = 0;
    // The counter of the pauses.
    float pauseCounter = 0;
    // The text description's own key text.
    std::string descriptionKeyText;
    // The colour of the closing picture.
    float closingColour = 0;

    title::TitleState title;
    scenes::SceneState scenes;
    table::TableState table;
};

}  // namespace context

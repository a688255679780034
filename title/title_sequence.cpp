// The title from the first picture to the hand-over to the menu.
#include "title/title_sequence.h"

#include <string_view>

#include "display/cp866.h"
#include "title/sponge_wipe.h"
#include "title/title_picture.h"
#include "title/topic_heading.h"

namespace title {

using namespace display::literals;

namespace {

constexpr std::string_view kPrompt = "Нажмите пробел."_cp;
// Blanks, one byte per screen cell; 28 of them cover the prompt's 15 characters with 13 to spare.
constexpr std::string_view kPromptEraser = "                            "_cp;
static_assert(kPromptEraser.size() == 28);

// Prints wherever the cursor stands, so the caller has to place it first.
void promptAndWaitForSpace(context::Program& program) {
    program.display().printLine(kPrompt);
    display::waitForSpace(program.keyboard());
}

// Moves back to row 1 first, since printLine has left the cursor on the line below the prompt.
void erasePrompt(display::Display& display) {
    display.moveCursor(1, 1);
    display.printLine(kPromptEraser);
}

void captureSponge(context::Program& program) {
    program.display().captureBlock(kSpongeBox.x1, kSpongeBox.y1, kSpongeBox.x2, kSpongeBox.y2,
                                   program.state.title.spongeBlock);
}

}  // namespace

void runTitleSequence(context::Program& program) {
    auto& display = program.display();
    drawTitlePicture(program);
    promptAndWaitForSpace(program);  // the cursor stands at row 1, column 1
    erasePrompt(display);
    // Needs the sponge already drawn: its dots are random, so only the screen holds this run's
    // pattern.
    captureSponge(program);
    wipeCredits(program);
    drawLabWorkLettering(display);
    showTopicHeading(program);
    // The heading's last piece ends row 16, so without this move the prompt would land below it.
    display.moveCursor(1, 1);
    promptAndWaitForSpace(program);
}

}  // namespace title

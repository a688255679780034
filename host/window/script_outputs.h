// --screenshot and --text, once: when the key script has been typed and the
// program waits for the next key, the moment a headless run of the same keys
// ends; or at the end, if the program ends before.
#pragma once

#include <utility>

#include "display/display.h"
#include "host/headless/headless_host.h"
#include "host/window/title_notes.h"

namespace host {

class ScriptOutputs {
public:
    ScriptOutputs(HeadlessRun outputs, TitleNotes& notes) : outputs_(std::move(outputs)), notes_(notes) {}

    void write(const display::Display& display);

private:
    HeadlessRun outputs_;
    TitleNotes& notes_;
    bool written_ = false;
};

}  // namespace host

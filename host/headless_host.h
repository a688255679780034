// The back-end without a window: keys come from a script, pictures go to
// files, and virtual time never waits for real time.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "display/keyboard.h"
#include "display/machine.h"
#include "display/program_stop.h"
#include "host/aspect_image.h"

namespace host {

struct HeadlessSettings {
    std::vector<std::string> keys;
    std::string shotsDir;  // empty: no shots
};

struct OutputFailure {
    std::string path;
    std::string reason;
};

class HeadlessHost : public display::KeySource {
public:
    HeadlessHost(display::Machine& machine, HeadlessSettings settings, PictureShape shape = PictureShape::raw);

    // A script key is delivered only when the program polls an empty queue,
    // one at a time; with --shots the screen is written just before. When the
    // script has run out, the run ends with status 3.
    void keyboardIdle(display::Keyboard& keyboard) override;

    std::size_t keysDelivered() const { return next_; }
    bool scriptDone() const { return next_ >= settings_.keys.size(); }
    int shotsTaken() const { return shots_; }

private:
    void takeShot();

    display::Machine& machine_;
    HeadlessSettings settings_;
    PictureShape shape_;
    std::size_t next_ = 0;
    int shots_ = 0;
    std::string index_;
};

// Runs the program headless from start-up and writes the outputs; returns the
// exit status (ended, the keys ran out while it waited, or a file unusable).
struct HeadlessRun {
    std::vector<std::string> keys;
    std::string shotsDir;
    std::string screenshotPath;
    std::string textPath;
};
display::ExitStatus runHeadless(display::Machine& machine, const HeadlessRun& run,
                                PictureShape shape = PictureShape::raw);

// Writes the outputs of a run's end (--screenshot, --text); throws
// OutputFailure when one cannot be written.
void writeEndOutputs(const display::Display& display, const HeadlessRun& run, PictureShape shape);

}  // namespace host

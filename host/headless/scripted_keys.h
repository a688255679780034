// The key script as both back-ends type it: its next key only when the
// program polls an empty queue, one at a time, with the --shots picture of
// the screen just before; and the key at which a recording asked for with
// --record-from starts. A click of the script asks the program's pointing
// for the keys it stands for and types them as they are, one at each poll
// of an empty queue, as if they stood in the script (its shot is the one
// before the first of them).
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "app/pointing.h"
#include "display/keyboard.h"
#include "display/machine.h"
#include "host/files/failure.h"
#include "host/keys/key_list.h"
#include "host/pictures/picture_shape.h"
#include "host/pictures/shots_folder.h"

namespace host {

class ScriptedKeys {
public:
    // The keys, without shots; the recording starts as key `recordFromKey`
    // (from 1) is typed, 0: not at a key.
    explicit ScriptedKeys(KeyList keys, std::size_t recordFromKey = 0);
    // With shots into `shotsDir`: the folder is taken first (ShotsFolder::open).
    static Result<ScriptedKeys> withShots(KeyList keys, std::size_t recordFromKey, std::string shotsDir,
                                          bool replaceShots, PictureShape shape, const display::Palette& palette);

    // Where the script's clicks ask for their keys; without it a click
    // types nothing.
    void setPointing(const app::Pointing* pointing) { pointing_ = pointing; }

    bool done() const { return next_ == keys_->end() && clickKeys_.empty(); }
    std::size_t delivered() const { return delivered_; }
    int shotsTaken() const { return shots_ ? shots_->taken() : 0; }
    // Whether the program now waits for the key the recording starts at.
    bool recordingStartsHere() const {
        return recordFromKey_ != 0 && clickKeys_.empty() && delivered_ + 1 == recordFromKey_;
    }

    // Writes the shot, if shots are taken, then types the next key; not when
    // done. A shot that cannot be written types no key. A click that means
    // nothing types nothing.
    Failed typeNext(const display::Machine& machine, display::Keyboard& keyboard);

private:
    std::unique_ptr<const KeyList> keys_;  // where it stays when this moves: next_ points into it
    KeyList::Iterator next_;
    std::size_t delivered_ = 0;
    std::size_t recordFromKey_;
    std::optional<ShotsFolder> shots_;
    const app::Pointing* pointing_ = nullptr;
    std::deque<std::string> clickKeys_;  // the keys of the last click not yet typed
};

}  // namespace host

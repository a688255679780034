// The key script as both back-ends type it: its next key only when the
// program polls an empty queue, one at a time, with the --shots picture of
// the screen just before; and the key at which a recording asked for with
// --record-from starts.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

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
                                          bool replaceShots, PictureShape shape);

    bool done() const { return next_ == keys_->end(); }
    std::size_t delivered() const { return delivered_; }
    int shotsTaken() const { return shots_ ? shots_->taken() : 0; }
    // Whether the program now waits for the key the recording starts at.
    bool recordingStartsHere() const { return recordFromKey_ != 0 && delivered_ + 1 == recordFromKey_; }

    // Writes the shot, if shots are taken, then types the next key; not when
    // done. A shot that cannot be written types no key.
    Failed typeNext(const display::Machine& machine, display::Keyboard& keyboard);

private:
    std::unique_ptr<const KeyList> keys_;  // where it stays when this moves: next_ points into it
    KeyList::Iterator next_;
    std::size_t delivered_ = 0;
    std::size_t recordFromKey_;
    std::optional<ShotsFolder> shots_;
};

}  // namespace host

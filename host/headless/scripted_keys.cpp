/*
 * Types a key list into the program one press per call, expanding a click into the keys the
 * pointing returns for its cell. typeNext drains clickKeys_ before it moves next_ on, so a click
 * that stands for three keys takes three calls, but one shot and one step of delivered_.
 */
#include "host/headless/scripted_keys.h"

namespace host {

ScriptedKeys::ScriptedKeys(KeyList keys, std::size_t recordFromKey)
    : keys_(std::make_unique<const KeyList>(std::move(keys))), next_(keys_->begin()), recordFromKey_(recordFromKey) {}

Result<ScriptedKeys> ScriptedKeys::withShots(KeyList keys, std::size_t recordFromKey, std::string shotsDir,
                                             bool replaceShots, PictureShape shape, const display::Palette& palette) {
    ScriptedKeys scripted(std::move(keys), recordFromKey);
    // The count is read from scripted.keys_, because keys has been moved from on the line above.
    auto shots = ShotsFolder::open(std::move(shotsDir), scripted.keys_->size(), replaceShots, shape, palette);
    if (!shots) return shots.failure();
    scripted.shots_.emplace(std::move(*shots));
    return scripted;
}

Failed ScriptedKeys::typeNext(const display::Machine& machine, display::Keyboard& keyboard) {
    if (clickKeys_.empty()) {
        if (shots_)
            if (auto failure = shots_->take(machine)) return failure;
        const std::string_view entry = *next_++;
        ++delivered_;
        const auto click = clickOf(entry);
        if (!click) {
            keyboard.press(entry);
            return std::nullopt;
        }
        if (pointing_)
            for (auto& key : pointing_->keysFor(click->row, click->column)) clickKeys_.push_back(std::move(key));
        // A click that yields no keys still counts as delivered, and this call returns with
        // nothing pressed.
        if (clickKeys_.empty()) return std::nullopt;
    }
    keyboard.press(clickKeys_.front());
    clickKeys_.pop_front();
    return std::nullopt;
}

}  // namespace host

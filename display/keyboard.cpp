/*
 * Presses join the back of a bounded queue; pollKey takes from the front, and waitForSpace loops
 * on it.
 */
#include "display/keyboard.h"

namespace display {

bool Keyboard::press(std::string_view keyText) {
    if (keyText.empty() || queue_.size() >= kCapacity) return false;
    queue_.emplace_back(keyText);
    return true;
}

std::string Keyboard::pollKey() {
    clock_.charge(kCosts.keyPoll);
    if (queue_.empty() && source_) source_->keyboardIdle(*this);
    // Tested again because keyboardIdle may have queued a key.
    if (queue_.empty()) return {};
    std::string key = std::move(queue_.front());
    queue_.pop_front();
    return key;
}

void waitForSpace(Keyboard& keyboard) {
    while (keyboard.pollKey() != " ") {
    }
}

}  // namespace display

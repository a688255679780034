// The keyboard: a first-in, first-out queue of key presses read by pollKey as
// a key text: empty, one character (code page 866), or the character 0
// followed by the key's scan code.
#pragma once

#include <array>
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

#include "display/virtual_clock.h"

namespace display {

// Scan codes of the keys that produce no character.
namespace scan {
inline constexpr char up = 72, down = 80, left = 75, right = 77, del = 83, insert = 82, home = 71, end = 79,
                      pageUp = 73, pageDown = 81;
inline constexpr char f1 = 59, f2 = 60, f3 = 61, f4 = 62, f5 = 63, f6 = 64, f7 = 65, f8 = 66, f9 = 67, f10 = 68;
}  // namespace scan

inline std::string extendedKey(char scanCode) { return std::string{'\0', scanCode}; }

// The key text of an extended key as a constant, for tables of keys.
template <char ScanCode>
inline constexpr std::array<char, 2> kExtendedKeyText = {'\0', ScanCode};
template <char ScanCode>
inline constexpr std::string_view extendedKeyText{kExtendedKeyText<ScanCode>.data(), 2};

class Keyboard;

// What the host does when the program polls an empty queue: present the
// screen and then, as it can, put keys into the queue (a scripted key, or
// the keys the pupil typed while it waited). It may also end the run by
// throwing ProgramStop.
class KeySource {
public:
    virtual ~KeySource() = default;
    virtual void keyboardIdle(Keyboard& keyboard) = 0;
};

class Keyboard {
public:
    // The queue holds 15 keys; presses beyond are lost.
    static constexpr std::size_t kCapacity = 15;

    explicit Keyboard(VirtualClock& clock) : clock_(clock) {}

    void setSource(KeySource* source) { source_ = source; }

    // Queues one key text; false when the queue is full and the press is lost.
    bool press(std::string_view keyText);
    std::size_t waiting() const { return queue_.size(); }

    // The oldest waiting key, or the empty text. Never waits: on an empty
    // queue the host gets its turn first (it may deliver a key right away).
    std::string pollKey();

private:
    VirtualClock& clock_;
    KeySource* source_ = nullptr;
    std::deque<std::string> queue_;
};

// Polls until the key read is exactly one blank; drops every other key.
void waitForSpace(Keyboard& keyboard);

}  // namespace display

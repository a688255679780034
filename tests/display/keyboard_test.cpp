/*
 * Checks the key queue on a fresh Machine in each keyboard test, and the fixed start of the random
 * sequence. Keys enter through press and leave through pollKey, which gives an empty string when
 * none is to be had. A KeySource is asked for more only when a poll finds the queue empty, which
 * is how the waiting test feeds its keys.
 */
#include <gtest/gtest.h>

#include <vector>

#include "display/keyboard.h"
#include "display/machine.h"

namespace {

TEST(Keyboard, KeysComeOutInOrderAndEmptyPollsReturnAtOnce) {
    display::Machine m;
    EXPECT_EQ(m.keyboard.pollKey(), "");
    m.keyboard.press(display::extendedKey(display::scan::down));
    m.keyboard.press("a");
    const std::string down = m.keyboard.pollKey();
    ASSERT_EQ(down.size(), 2u);
    EXPECT_EQ(down[0], '\0');
    EXPECT_EQ(down[1], 'P');
    EXPECT_EQ(m.keyboard.pollKey(), "a");
    EXPECT_EQ(m.keyboard.pollKey(), "");
}

TEST(Keyboard, PressesBeyondFifteenAreLost) {
    display::Machine m;
    // Presses a to t; the first fifteen, a to o, stay, so a full queue drops the new key and not
    // the oldest.
    for (int i = 0; i < 20; ++i) m.keyboard.press(std::string(1, static_cast<char>('a' + i)));
    EXPECT_EQ(m.keyboard.waiting(), 15u);
    std::string got;
    for (std::string k; !(k = m.keyboard.pollKey()).empty();) got += k;
    EXPECT_EQ(got, "abcdefghijklmno");
}

class ScriptedSource : public display::KeySource {
public:
    explicit ScriptedSource(std::vector<std::string> keys) : keys_(std::move(keys)) {}
    void keyboardIdle(display::Keyboard& k) override {
        ++idleCalls;
        if (next_ < keys_.size()) k.press(keys_[next_++]);
    }
    int idleCalls = 0;

private:
    std::vector<std::string> keys_;
    std::size_t next_ = 0;
};

TEST(Keyboard, WaitForSpaceDropsEveryOtherKey) {
    display::Machine m;
    ScriptedSource source({"a", display::extendedKey(display::scan::up), "\r", " ", "b"});
    m.keyboard.setSource(&source);
    display::waitForSpace(m.keyboard);
    // One call each for a, Up, Enter and the space. The b is still in the source, and the next
    // poll fetches and returns it at once.
    EXPECT_EQ(source.idleCalls, 4);
    EXPECT_EQ(m.keyboard.pollKey(), "b");  // the key after the space is still to come
}

TEST(RandomUnit, FixedSequence) {
    display::RandomUnit r;
    EXPECT_NEAR(r.next(), 0.7055475, 1e-7);
    EXPECT_NEAR(r.next(), 0.5334240, 1e-7);
    EXPECT_NEAR(r.next(), 0.5795186, 1e-7);
    display::RandomUnit again;
    EXPECT_EQ(again.next(), display::RandomUnit{}.next());
}

}  // namespace

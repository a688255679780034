#include "fuzz/guarded_session.h"

#include <algorithm>

#include "app/run_program.h"
#include "display/program_stop.h"
#include "host/headless/headless_host.h"

namespace fuzz {

namespace {

struct RanAway {};

// Stands between the keyboard and the headless host: notes when the program
// last asked for a key, and stops it through the clock when it has not asked
// for longer than the budget.
class KeyPollWatch : public display::KeySource, public display::PacingListener {
public:
    KeyPollWatch(display::Machine& machine, const std::vector<std::string>& keys, const KeyPollObserver& onKeyPoll,
                 std::int64_t budgetNs)
        : machine_(machine),
          keys_(host::KeyList(keys)),
          host_(machine, keys_),
          onKeyPoll_(onKeyPoll),
          budgetNs_(budgetNs) {}

    void keyboardIdle(display::Keyboard& keyboard) override {
        const std::int64_t now = machine_.clock.nowNs();
        longestStretchNs_ = std::max(longestStretchNs_, now - lastPollNs_);
        lastPollNs_ = now;
        if (onKeyPoll_) onKeyPoll_(machine_);
        host_.keyboardIdle(keyboard);
    }

    void virtualTimeAdvanced(std::int64_t nowNs) override {
        if (nowNs - lastPollNs_ > budgetNs_) throw RanAway{};
    }

    std::size_t keysDelivered() const { return host_.keysDelivered(); }
    // The longest stretch, counting the one from the last poll to `nowNs`.
    std::int64_t longestStretchUntil(std::int64_t nowNs) const {
        return std::max(longestStretchNs_, nowNs - lastPollNs_);
    }

private:
    display::Machine& machine_;
    host::ScriptedKeys keys_;
    host::HeadlessHost host_;
    const KeyPollObserver& onKeyPoll_;
    std::int64_t budgetNs_;
    std::int64_t lastPollNs_ = 0;
    std::int64_t longestStretchNs_ = 0;
};

}  // namespace

SessionResult runSession(display::Machine& machine, const std::vector<std::string>& keys,
                         const KeyPollObserver& onKeyPoll, std::int64_t budgetNs) {
    KeyPollWatch watch(machine, keys, onKeyPoll, budgetNs);
    SessionResult result;
    try {
        result.exitStatus = app::runProgram(machine, watch, &watch);
    } catch (const RanAway&) {
        result.ranAway = true;
        result.ranAwayAtNs = machine.clock.nowNs();
    }
    result.keysDelivered = watch.keysDelivered();
    result.longestStretchNs = watch.longestStretchUntil(machine.clock.nowNs());
    return result;
}

}  // namespace fuzz

// Several hearers of the table's outcomes, told in the order they were added
// (the results log, then the report, then whoever tells the pupil).
#pragma once

#include <vector>

#include "program/table_outcome.h"

namespace host {

class OutcomeListeners final : public context::OutcomeListener {
public:
    void add(context::OutcomeListener* listener) {
        if (listener) listeners_.push_back(listener);
    }
    bool empty() const { return listeners_.empty(); }

    void tableOutcome(const context::TableOutcome& outcome) override {
        for (auto* listener : listeners_) listener->tableOutcome(outcome);
    }

private:
    std::vector<context::OutcomeListener*> listeners_;
};

}  // namespace host

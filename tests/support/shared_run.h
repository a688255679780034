// A suite whose tests all look at one run of the program, made once before
// its first test: Suite::makeRun() makes it, a ScriptRun or whatever else the
// suite keeps of the run (its shot index, say).
//
//   class AfterTheTearOff : public testing_support::SharedRun<AfterTheTearOff> {
//   public:
//       static ScriptRun makeRun() { return runToPicture(6); }
//   };
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "tests/support/headless_run.h"

namespace testing_support {

template <typename Suite, typename Kept = ScriptRun>
class SharedRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() { run_ = std::make_unique<Kept>(Suite::makeRun()); }
    static void TearDownTestSuite() { run_.reset(); }
    static const Kept& shared() { return *run_; }

private:
    static inline std::unique_ptr<Kept> run_;
};

}  // namespace testing_support

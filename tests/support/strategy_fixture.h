#pragma once

#include <vector>

#include <gtest/gtest.h>

#include "inputs/calc_params.h"
#include "platform/clock.h"
#include "strategy/combination.h"
#include "support/default_params.h"
#include "support/run_state.h"

namespace velmora::test {

// The strikes of theCombination's legs in list order.
inline std::vector<double> legStrikes() {
    std::vector<double> strikes;
    for (std::int32_t i = 1; i <= theCombination.legCount(); ++i) {
        strikes.push_back(theCombination.legStrike(i));
    }
    return strikes;
}

// The default parameters (price 14300, rate 0.07, volatility 0.3, step 1000, ten strikes), the
// June 2006 expiry, today fixed at 14 March 2006 10:00 (90 days before it), and everything else
// of the run as at start-up.
class StrategyFixture : public ::testing::Test {
protected:
    void SetUp() override {
        resetRunState();
        today = dateTime(2006, 3, 14, 10);
        setFixedLocalNow(today);
        useDefaultParameters();
    }
    void TearDown() override { resetRunState(); }

    SYSTEMTIME today;
};

}  // namespace velmora::test

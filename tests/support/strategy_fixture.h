#pragma once

#include <gtest/gtest.h>

#include "inputs/calc_params.h"
#include "platform/clock.h"
#include "strategy/combination.h"
#include "support/default_params.h"

namespace velmora::test {

// The default parameters (price 14300, rate 0.07, volatility 0.3, step 1000, ten strikes), the
// June 2006 expiry, today fixed at 14 March 2006 10:00 (90 days before it), and an empty
// combination.
class StrategyFixture : public ::testing::Test {
protected:
    void SetUp() override {
        today = dateTime(2006, 3, 14, 10);
        setFixedLocalNow(today);
        useDefaultParameters();
        theCombination.reset();
    }
    void TearDown() override {
        theCombination.reset();
        setFixedLocalNow(std::nullopt);
    }

    SYSTEMTIME today;
};

}  // namespace velmora::test

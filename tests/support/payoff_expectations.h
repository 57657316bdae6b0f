#pragma once

// What an analysis of a payoff should find, written as a reader names it, and the checks that
// hold an analysis to it.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "strategy/piecewise_profit.h"

namespace velmora::test {

struct ExpectedPayoff {
    std::vector<double> breakEvens;
    ProfitExtreme maxProfit;
    ProfitExtreme maxLoss;
};

inline constexpr ProfitExtreme kUnlimited{0.0, 0.0, true};

// Reached at x alone.
inline ProfitExtreme at(double profit, double x) {
    return {profit, x, false};
}

// Reached over the stretch from x to xEnd, from the start of the prices analysed to xEnd, from x
// to their end, or over all of them.
inline ProfitExtreme over(double profit, double x, double xEnd) {
    ProfitExtreme extreme{profit, x, false};
    extreme.xEnd = xEnd;
    return extreme;
}

inline ProfitExtreme upTo(double profit, double x, double xEnd) {
    ProfitExtreme extreme = over(profit, x, xEnd);
    extreme.fromStart = true;
    return extreme;
}

inline ProfitExtreme from(double profit, double x) {
    ProfitExtreme extreme{profit, x, false};
    extreme.endless = true;
    return extreme;
}

inline ProfitExtreme everywhere(double profit, double x) {
    ProfitExtreme extreme = from(profit, x);
    extreme.fromStart = true;
    return extreme;
}

inline void expectExtreme(const ProfitExtreme& got, const ProfitExtreme& want,
                          const std::string& what) {
    EXPECT_EQ(got.unlimited, want.unlimited) << what;
    EXPECT_DOUBLE_EQ(got.profit, want.profit) << what;
    EXPECT_EQ(got.x, want.x) << what;
    // Where the stretch ends: at x itself for an extreme reached at one price.
    EXPECT_EQ(got.endless, want.endless) << what << " to the end";
    EXPECT_EQ(got.fromStart, want.fromStart) << what << " from the start";
    if (!want.endless) {
        EXPECT_EQ(std::max(got.x, got.xEnd), std::max(want.x, want.xEnd)) << what << " ends";
    }
}

inline void expectAnalysis(const PayoffAnalysis& got, const ExpectedPayoff& want,
                           const std::string& what) {
    ASSERT_FALSE(got.empty) << what;
    ASSERT_EQ(got.breakEvens.size(), want.breakEvens.size()) << what;
    for (std::size_t i = 0; i < want.breakEvens.size(); ++i) {
        EXPECT_DOUBLE_EQ(got.breakEvens[i], want.breakEvens[i]) << what << " #" << i;
    }
    expectExtreme(got.maxProfit, want.maxProfit, what + " max profit");
    expectExtreme(got.maxLoss, want.maxLoss, what + " max loss");
}

}  // namespace velmora::test

// The columns of the window's profit table at round prices near the chart's visible ones.
#include "position/profit_map.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(ProfitMap, ColumnsAtRoundPricesNearTheVisibleOnes) {
    const double kNaN = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* why;
        double low;
        double high;
        int count;
        double first;
        double last;
    };
    // Worked cases: 0 to 30 in 11 columns is 30 / 10 = 3 a column, and the step of 2.5 spans 25,
    // so the 5 left over is split into 2.5 at each end. From -100 to 100 in 3 columns the step is
    // 100, and the columns move up to begin at 0.
    const Case cases[] = {
        {"a step of 100 fits the width over the count exactly", 14000, 16000, 21, 14000, 16000},
        {"a step of 0.25 below 1", 0, 1, 5, 0, 1},
        {"3 a column: 2.5 is the nearest step, centred within a step", 0, 30, 11, 2.5, 27.5},
        {"none below zero", -100, 100, 3, 0, 200},
        {"one column: the visible prices themselves", 14000, 16000, 1, 14000, 16000},
        {"no width: the visible prices themselves", 15000, 15000, 21, 15000, 15000},
        {"no number: as given", kNaN, 16000, 21, kNaN, 16000},
    };
    for (const Case& c : cases) {
        const auto [first, last] = roundPriceColumns(c.low, c.high, c.count);
        // NaN equals nothing, itself included, so it needs its own check; the last price is an
        // ordinary number in that case too.
        if (std::isnan(c.first)) {
            EXPECT_TRUE(std::isnan(first)) << c.why;
        } else {
            EXPECT_EQ(first, c.first) << c.why;
        }
        EXPECT_EQ(last, c.last) << c.why;
    }
}

}  // namespace
}  // namespace velmora

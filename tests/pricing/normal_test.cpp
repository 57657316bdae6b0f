#include "pricing/normal.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(NormalCdf, MatchesTheWorkedValues) {
    EXPECT_EQ(normalCdf(0.0), 0.5) << "s = 1 at zero, so exactly one half";
    EXPECT_NEAR(normalCdf(1.0), 0.8413447, 5e-8);
    EXPECT_NEAR(normalCdf(-1.0), 0.1586553, 5e-8);
    EXPECT_NEAR(normalCdf(7.0), 0.9999999999973, 1e-12) << "7 still uses the polynomial";
    EXPECT_LT(normalCdf(7.0), 1.0);
}

TEST(NormalCdf, IsExactlyZeroOrOneBeyondSeven) {
    EXPECT_EQ(normalCdf(7.0000001), 1.0);
    EXPECT_EQ(normalCdf(-7.0000001), 0.0);
    EXPECT_EQ(normalCdf(std::numeric_limits<double>::infinity()), 1.0);
    EXPECT_EQ(normalCdf(-std::numeric_limits<double>::infinity()), 0.0);
    EXPECT_TRUE(std::isnan(normalCdf(std::nan(""))));
}

TEST(NormalCdf, StaysWithinTheApproximationsErrorOfTheExactValue) {
    // Abramowitz and Stegun give |error| < 1.5e-7 for 26.2.19.
    for (double x = -7.0; x <= 7.0; x += 0.125) {
        EXPECT_NEAR(normalCdf(x), 0.5 * std::erfc(-x / std::sqrt(2.0)), 1.5e-7) << x;
    }
}

TEST(NormalPdf, IsTheStandardDensity) {
    EXPECT_DOUBLE_EQ(normalPdf(0.0), 0.3989422804014327);
    EXPECT_DOUBLE_EQ(normalPdf(1.5), normalPdf(-1.5));
    EXPECT_NEAR(normalPdf(2.0), std::exp(-2.0) / std::sqrt(2.0 * M_PI), 1e-17);
}

}  // namespace
}  // namespace velmora

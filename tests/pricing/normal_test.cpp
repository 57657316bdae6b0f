#include "pricing/normal.h"

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "support/plain_black.h"
#include "support/same_bits.h"

namespace velmora {
namespace {

using test::sameBits;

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

// Deviates over the whole polynomial range in steps finer than its curvature, both cut-offs and
// their neighbours, signed zeros, tiny and huge magnitudes, infinities and NaN.
std::vector<double> deviateTable() {
    std::vector<double> xs;
    for (int i = -9000; i <= 9000; ++i) {
        xs.push_back(i / 1024.0);
        xs.push_back(i / 1000.0 + 1e-7 * (i % 7));
    }
    for (const double x : {7.0, std::nextafter(7.0, 8.0), std::nextafter(7.0, 0.0), 1e-300, 5e-324,
                           1e300, std::numeric_limits<double>::infinity()}) {
        xs.push_back(x);
        xs.push_back(-x);
    }
    xs.push_back(0.0);
    xs.push_back(-0.0);
    xs.push_back(std::numeric_limits<double>::quiet_NaN());
    return xs;
}

// Every last bit: the coefficients, pow(s, -16) * 0.5 as written and the negative branch's
// 1 - (1 - p) all show only there.
TEST(Normal, HeldToTheBitAgainstThePlainSteps) {
    for (const double x : deviateTable()) {
        EXPECT_TRUE(sameBits(normalTail(x), test::plain::normalTail(x))) << x;
        EXPECT_TRUE(sameBits(normalCdf(x), test::plain::normalCdf(x))) << x;
        EXPECT_TRUE(sameBits(normalPdf(x), test::plain::normalPdf(x))) << x;
        const CdfPair pair = cdfPairFromTail(x, tailAtMagnitude(std::fabs(x)));
        EXPECT_TRUE(sameBits(pair.atX, test::plain::normalCdf(x))) << x;
        EXPECT_TRUE(sameBits(pair.atMinusX, test::plain::normalCdf(-x))) << x;
    }
}

}  // namespace
}  // namespace velmora

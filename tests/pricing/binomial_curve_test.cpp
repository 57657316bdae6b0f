#include "pricing/binomial_curve.h"

#include <cmath>
#include <iomanip>
#include <random>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "pricing/american_cases.h"
#include "pricing/binomial.h"
#include "pricing/black.h"
#include "support/on_all_cores.h"
#include "support/same_bits.h"

namespace velmora {
namespace {

using test::onAllCores;
using test::Option;
using test::uniform;

std::string scientific(double x) {
    std::ostringstream text;
    text << std::scientific << std::setprecision(2) << x;
    return text.str();
}

// The curve against the model at the same prices: calls and puts of random strikes at futures
// prices within 8 total volatilities of them. Up to a year at rates up to 0.1 within 1e-5 of the
// strike, beyond that within 1e-4 (the trees' values there are a chain of kinks a lattice step
// apart, which the curve runs through as a smooth line; their size is the trees' own error's).
// Its slopes carry the same values to the bit, and a delta and gamma (against F sigma sqrt(T))
// within twice the model's own largest error against a near-exact value of the model's
// (position/greeks_test.cpp says why).
TEST(BinomialCurve, AgreesWithTheModelAtEveryPrice) {
    std::mt19937_64 random(20060331);
    double largestNear = 0.0;
    double largestFar = 0.0;
    for (const test::CurveInputs& t : test::randomCurveInputs(20060331, 24)) {
        const BinomialCurve curve = binomialCurve(t.r, t.T, t.sigma, onAllCores);
        const double v = t.sigma * std::sqrt(t.T);
        std::vector<Option> options;
        for (int k = 0; k < 40; ++k) {
            const double K = std::exp(uniform(random) * std::log(1e5));
            const double F = K * std::exp((uniform(random) - 0.5) * 16.0 * v);
            options.push_back({F, K, t.r, t.T, t.sigma, k % 2});
        }
        std::vector<double> model(options.size());
        std::vector<GreekSet> greeks(options.size());
        onAllCores(options.size(), [&](std::size_t i) {
            const Option& o = options[i];
            model[i] = binomialPrice(o.F, o.K, o.r, o.T, o.sigma, o.isCall);
            binomialGreeks(o.F, o.K, o.r, o.T, o.sigma, o.isCall, greeks[i]);
        });
        const bool near = t.T <= 1.0 && t.r <= 0.1;
        for (std::size_t i = 0; i < options.size(); ++i) {
            const Option& o = options[i];
            const double error = std::fabs(curve.value(o.F, o.K, o.isCall) - model[i]) / o.K;
            EXPECT_LE(error, near ? 1e-5 : 1e-4) << o;
            const BinomialCurve::Slopes slopes = curve.slopes(o.F, o.K, o.isCall);
            EXPECT_TRUE(test::sameBits(slopes.value, curve.value(o.F, o.K, o.isCall))) << o;
            EXPECT_NEAR(slopes.delta, greeks[i].delta, 2.7e-3) << o;
            EXPECT_NEAR(slopes.gamma * (o.F * v), greeks[i].gamma * (o.F * v), 0.24) << o;
            (near ? largestNear : largestFar) = std::fmax(near ? largestNear : largestFar, error);
        }
    }
    RecordProperty("largest difference over K, up to a year at rates up to 0.1",
                   scientific(largestNear));
    RecordProperty("largest difference over K, beyond", scientific(largestFar));
}

// Where the trees exercise the option the curve gives the intrinsic value exactly, as the model
// does; a futures price of 0 stays there; far out of the money next to nothing, never below 0.
TEST(BinomialCurve, IsTheIntrinsicValueWhereTheTreesExercise) {
    const double r = 0.07;
    const double T = 0.5;
    const double sigma = 0.3;
    const BinomialCurve curve = binomialCurve(r, T, sigma, onAllCores);
    for (const double F : {3000.0, 5000.0, 8000.0}) {
        ASSERT_EQ(binomialPrice(F, 14000, r, T, sigma, 0), 14000 - F) << "exercised at " << F;
        EXPECT_EQ(curve.value(F, 14000, 0), 14000 - F) << F;
        EXPECT_EQ(curve.value(14000, F, 1), 14000 - F) << "the call at strike " << F;
    }
    for (const double F : {3000.0, 5000.0}) {
        const BinomialCurve::Slopes put = curve.slopes(F, 14000, 0);
        EXPECT_EQ(put.delta, -1.0) << F;
        EXPECT_EQ(put.gamma, 0.0) << F;
        const BinomialCurve::Slopes call = curve.slopes(14000, F, 1);
        EXPECT_EQ(call.delta, 1.0) << "the call at strike " << F;
        EXPECT_EQ(call.gamma, 0.0) << "the call at strike " << F;
    }
    EXPECT_EQ(curve.value(0.0, 14000, 0), 14000.0);
    EXPECT_EQ(curve.value(0.0, 14000, 1), 0.0);
    for (const double F : {60000.0, 1e7}) {
        EXPECT_GE(curve.value(F, 14000, 0), 0.0);
        EXPECT_LT(curve.value(F, 14000, 0), 1e-12 * 14000);
    }
    EXPECT_GT(curve.samples(), 60U);
    EXPECT_LT(curve.samples(), 200U);
}

TEST(BinomialCurve, FitsWhereTheTreesHaveRoomForOne) {
    EXPECT_TRUE(binomialCurveFits(0.07, 1.0 / 365.0, 0.05));
    EXPECT_TRUE(binomialCurveFits(0.07, 3.0, 1.2));
    EXPECT_FALSE(binomialCurveFits(0.0, 0.5, 0.3)) << "Black's value";
    EXPECT_FALSE(binomialCurveFits(-0.01, 0.5, 0.3)) << "Black's value";
    EXPECT_FALSE(binomialCurveFits(0.07, 0.0, 0.3)) << "expired";
    EXPECT_FALSE(binomialCurveFits(0.07, 0.5, 0.0)) << "the intrinsic value";
    EXPECT_FALSE(binomialCurveFits(0.07, 0.5, 1e-9)) << "a lattice narrower than a price's digits";
    EXPECT_FALSE(binomialCurveFits(0.07, 100.0, 5.0)) << "beyond the trees' room";
    EXPECT_FALSE(binomialCurveFits(std::nan(""), 0.5, 0.3));
}

}  // namespace
}  // namespace velmora

// The law of the price a smile implies: on a flat smile the lognormal law of the position's
// analysis, to 1e-12; on an SVI smile a density that integrates to 1 and reprices the calls.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "market/smile_law.h"
#include "market/svi_chain.h"
#include "position/futures_law.h"
#include "support/exact_normal.h"

namespace velmora {
namespace {

double relative(double a, double b) {
    return a == b ? 0.0 : std::fabs(a - b) / std::max(std::fabs(a), std::fabs(b));
}

// A flat smile gives the figures of FuturesLaw: the tail probabilities and the expectations the
// analysis takes (the probability, a payoff with kinks, the law's mass above a floor).
TEST(SmileLaw, AFlatSmileIsTheLognormalLawOfThePositionsAnalysis) {
    struct Case {
        double F;
        double sigma;
        double T;
    };
    for (const Case c : {Case{14250.0, 0.2, 0.25}, Case{100.0, 0.6, 2.0}, Case{3.5, 0.05, 0.01}}) {
        SCOPED_TRACE(c.F);
        const double v = c.sigma * std::sqrt(c.T);
        const FuturesLaw lognormal(c.F, v);
        const SmileLaw smile(Smile::flat(c.sigma, c.T), c.F);
        EXPECT_EQ(smile.mean(), lognormal.mean());
        for (double x = c.F * 0.3; x < c.F * 3.0; x *= 1.07) {
            EXPECT_LE(relative(smile.above(x), lognormal.above(x)), 1e-12) << x;
            EXPECT_LE(relative(smile.between(x, x * 1.1), lognormal.between(x, x * 1.1)), 1e-12);
        }
        EXPECT_EQ(smile.above(0.0), 1.0);
        EXPECT_EQ(smile.above(HUGE_VAL), 0.0);
        const double K1 = c.F * 0.95;
        const double K2 = c.F * 1.1;
        const auto condor = [&](double x) {
            return std::max(0.0, x - K1) - 2.0 * std::max(0.0, x - c.F) + std::max(0.0, x - K2);
        };
        const std::vector<double> kinks = {K1, c.F, K2};
        EXPECT_LE(relative(smile.expectation(condor, 0.0, kinks),
                           lognormal.expectation(condor, 0.0, kinks)),
                  1e-12);
        const auto one = [](double) { return 1.0; };
        EXPECT_LE(relative(smile.expectation(one, K1, {}), lognormal.expectation(one, K1, {})),
                  1e-12);
    }
    const SmileLaw point(Smile::flat(0.0, 1.0), 100.0);
    EXPECT_TRUE(point.isPoint());
    EXPECT_EQ(point.above(99.0), 1.0);
    EXPECT_EQ(point.expectation([](double x) { return x; }, 0.0, {}), 100.0);
}

// On each smile of the recipe: the density integrates to 1, has the futures price as its mean,
// and reprices the undiscounted calls of the smile to 1e-6 of their price (or 1e-9 of F where
// they are worth less); its tail probability is 1 minus the integral of the density up to x.
TEST(SmileLaw, AnSviDensityIntegratesToOneAndRepricesTheCalls) {
    const test::ChainRecipe recipe;
    for (const test::SviExpiry& e : recipe.expiries) {
        SCOPED_TRACE(e.date);
        const double T = test::yearsOf(e);
        const double F = e.futuresPrice;
        const Smile smile = Smile::ofSvi(e.svi, T);
        const SmileLaw law(smile, F);
        EXPECT_NEAR(law.expectation([](double) { return 1.0; }, 0.0, {}), 1.0, 1e-9);
        EXPECT_NEAR(law.expectation([](double x) { return x; }, 0.0, {}), F, 1e-9 * F);
        for (double k = -0.5; k <= 0.5; k += 0.05) {
            const double K = F * std::exp(k);
            const double call = test::ExactNormal::price(F, K, 0.0, T, smile.volatilityAt(K, F), 1);
            const double integral =
                law.expectation([&](double x) { return std::max(0.0, x - K); }, 0.0, {K});
            EXPECT_NEAR(integral, call, std::max(1e-6 * call, 1e-9 * F)) << K;
            const double below = law.expectation([](double) { return 1.0; }, 0.0, {K}) -
                                 law.expectation([](double) { return 1.0; }, K, {});
            EXPECT_NEAR(law.above(K), 1.0 - below, 2e-7) << K;
            // The density is the second difference of the calls.
            const double h = 2e-4 * K;
            const auto c = [&](double x) {
                return test::ExactNormal::price(F, x, 0.0, T, smile.volatilityAt(x, F), 1);
            };
            EXPECT_NEAR(law.density(K), (c(K - h) - 2.0 * c(K) + c(K + h)) / (h * h),
                        1e-5 * law.density(K) + 1e-12);
        }
    }
}

}  // namespace
}  // namespace velmora

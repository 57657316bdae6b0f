#include "pricing/whaley.h"

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "pricing/american_cases.h"
#include "pricing/whaley_model.h"
#include "support/exact_normal.h"
#include "support/same_bits.h"

namespace velmora {
namespace {

using test::ExactNormal;
using test::Option;
using test::sameBits;

double exactPrice(const Option& o) {
    return whaley::price<ExactNormal>(o.F, o.K, o.r, o.T, o.sigma, o.isCall);
}

double price(const Option& o) {
    return whaleyPrice(o.F, o.K, o.r, o.T, o.sigma, o.isCall);
}

double intrinsic(const Option& o) {
    const double x = o.isCall != 0 ? o.F - o.K : o.K - o.F;
    return x > 0.0 ? x : 0.0;
}

TEST(WhaleyPrice, ReproducesHaugsTable) {
    for (const test::TextbookRow& row : test::haugTable()) {
        EXPECT_NEAR(exactPrice(row.option), row.value, test::kHaugAccuracy) << row.option;
        EXPECT_NEAR(price(row.option), row.value, test::kHaugAccuracy) << row.option;
    }
}

// The stated bound of the project's normal: 1.5e-7 D (F + K) in the European part and as much
// in the premium.
TEST(WhaleyPrice, DiffersFromTheExactNormalsModelByTheApproximationsBound) {
    for (const Option& o : test::randomOptions(20060314, 20000)) {
        const double bound = 3e-7 * std::exp(-(o.r * o.T)) * (o.F + o.K) + 1e-13 * (o.F + o.K);
        EXPECT_NEAR(price(o), exactPrice(o), bound) << o;
    }
}

// With carry 0 a futures option is never exercised early when r <= 0 (the prices and greeks
// there: pricing_model_test.cpp): no critical price.
TEST(Whaley, HasNoCriticalPriceWhereEarlyExerciseCannotPay) {
    for (const Option& o : test::randomOptions(20060315, 200)) {
        for (const double r : {0.0, -0.0, -1e-12, -0.01, -0.5}) {
            EXPECT_EQ(whaleyCriticalPrice(o.K, r, o.T, o.sigma, o.isCall),
                      o.isCall != 0 ? std::numeric_limits<double>::infinity() : 0.0);
        }
    }
}

// The terms of a rate, years and volatility made once price every futures price and strike to
// the bits of the plain functions, greeks too, over random options and at the edges (r <= 0,
// T <= 0, F = 0, sigma = 0, an unbounded volatility, inputs without a model).
TEST(Whaley, PreparedTermsGiveThePlainFunctionsBits) {
    std::vector<Option> options = test::randomOptions(20060330, 3000);
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const double r : {0.07, 0.0, -0.01, 1e-300}) {
        for (const double T : {0.25, 0.0, -1.0, nan}) {
            for (const double sigma : {0.3, 0.0, 1e200, inf, -0.3}) {
                for (const double F : {14300.0, 0.0, -1.0, 1e9}) {
                    options.push_back({F, 14000.0, r, T, sigma, 1});
                    options.push_back({F, 14000.0, r, T, sigma, 0});
                }
            }
        }
    }
    for (const Option& o : options) {
        const WhaleyTerms terms = whaleyTerms(o.r, o.T, o.sigma);
        EXPECT_TRUE(sameBits(whaleyPrice(terms, o.F, o.K, o.isCall), price(o))) << o;
        GreekSet prepared{1, 2, 3, 4, 5, 6};
        GreekSet plain{1, 2, 3, 4, 5, 6};
        ASSERT_EQ(whaleyGreeks(terms, o.F, o.K, o.isCall, prepared),
                  whaleyGreeks(o.F, o.K, o.r, o.T, o.sigma, o.isCall, plain))
            << o;
        for (const auto field : {&GreekSet::price, &GreekSet::delta, &GreekSet::gamma,
                                 &GreekSet::theta, &GreekSet::vega, &GreekSet::rho}) {
            EXPECT_TRUE(sameBits(prepared.*field, plain.*field)) << o;
        }
    }
}

// American >= European and American >= intrinsic (>= 0) exactly, for both normals (the
// project's European price itself dips below 0 far out of the money, by up to its
// approximation's error); the put-call symmetry of carry 0, C(F, K) = P(K, F), and the mirrored
// boundaries F* F** = K^2 to the critical price's tolerance and the rounding of the European
// parts; the greeks' price is the price.
TEST(Whaley, HoldsTheAmericanBoundsAndTheSymmetryOfCarryZero) {
    for (const Option& o : test::randomOptions(20060316, 20000)) {
        const double european = blackPrice(o.F, o.K, o.r, o.T, o.sigma, o.isCall);
        const double american = price(o);
        EXPECT_GE(american, european) << o;
        EXPECT_GE(american, intrinsic(o)) << o;
        const double exactEuropean = ExactNormal::price(o.F, o.K, o.r, o.T, o.sigma, o.isCall);
        EXPECT_GE(exactEuropean, -1e-300) << o << ": no more than the rounding of subnormals";
        EXPECT_GE(exactPrice(o), exactEuropean) << o;
        EXPECT_GE(exactPrice(o), intrinsic(o)) << o;
        GreekSet g;
        ASSERT_TRUE(whaleyGreeks(o.F, o.K, o.r, o.T, o.sigma, o.isCall, g)) << o;
        EXPECT_TRUE(sameBits(g.price, american)) << o;

        const Option mirror{o.K, o.F, o.r, o.T, o.sigma, 1 - o.isCall};
        const double rounding = 1e-15 * (o.F + o.K);
        EXPECT_NEAR(price(mirror), american, 1e-13 * american + rounding) << o;
        EXPECT_NEAR(exactPrice(mirror), exactPrice(o), 1e-13 * american + rounding) << o;
        const double callBoundary = whaleyCriticalPrice(o.K, o.r, o.T, o.sigma, 1);
        const double putBoundary = whaleyCriticalPrice(o.K, o.r, o.T, o.sigma, 0);
        EXPECT_NEAR(callBoundary * putBoundary / (o.K * o.K), 1.0, 1e-12) << o;
        // Exercised exactly beyond the boundary, held before it.
        const double boundary = o.isCall != 0 ? callBoundary : putBoundary;
        const bool beyond = o.isCall != 0 ? o.F >= boundary : o.F <= boundary;
        if (beyond) {
            EXPECT_EQ(american, intrinsic(o)) << o;
        } else if (intrinsic(o) > 0.0) {
            EXPECT_GT(american, intrinsic(o)) << o;
        }
    }
}

// Over the exact normal strictly; over the project's, whose error wanders with its argument,
// to that error.
TEST(Whaley, RisesWithVolatilityAndTime) {
    for (const Option& o : test::randomOptions(20060317, 10000)) {
        const double bound = 6e-7 * (o.F + o.K);
        Option more = o;
        more.sigma = o.sigma * 1.01;
        EXPECT_GE(exactPrice(more), exactPrice(o)) << o;
        EXPECT_GE(price(more), price(o) - bound) << o;
        more = o;
        more.T = o.T + 1.0 / 365.0;
        EXPECT_GE(exactPrice(more), exactPrice(o)) << o;
        EXPECT_GE(price(more), price(o) - bound) << o;
    }
}

// Central differences of the price (over the exact normal, whose price the analytic greeks
// differentiate exactly; the project's normal differs from its own derivative by up to 1e-7 of a
// density). Options within two steps of the boundary, where gamma jumps, are left out.
TEST(WhaleyGreeks, AgreeWithFiniteDifferencesOfThePrice) {
    for (const Option& o : test::randomOptions(20060318, 5000)) {
        GreekSet g;
        ASSERT_TRUE(whaley::greeks<ExactNormal>(o.F, o.K, o.r, o.T, o.sigma, o.isCall, g));
        const auto at = [&o](double F, double r, double T, double sigma) {
            return whaley::price<ExactNormal>(F, o.K, r, T, sigma, o.isCall);
        };
        // Steps in F of 1e-4 of the price's natural width F sigma sqrt(T), or of F.
        const double hF = 1e-4 * o.F * std::fmin(o.sigma * std::sqrt(o.T), 1.0);
        const double boundary =
            whaley::criticalPrice<ExactNormal>(o.K, o.r, o.T, o.sigma, o.isCall);
        if (std::fabs(o.F - boundary) < 2.0 * hF) {
            continue;
        }
        const double up = at(o.F + hF, o.r, o.T, o.sigma);
        const double down = at(o.F - hF, o.r, o.T, o.sigma);
        const double delta = (up - down) / (2.0 * hF);
        const double gamma = (up - 2.0 * g.price + down) / (hF * hF);
        const double hSigma = 1e-5 * o.sigma;
        const double vega =
            (at(o.F, o.r, o.T, o.sigma + hSigma) - at(o.F, o.r, o.T, o.sigma - hSigma)) /
            (2.0 * hSigma) * 0.01;
        const double hRate = 1e-6 * o.r;
        const double rho =
            (at(o.F, o.r + hRate, o.T, o.sigma) - at(o.F, o.r - hRate, o.T, o.sigma)) /
            (2.0 * hRate) * 0.01;
        const double hTime = 1e-6 * o.T;
        const double theta =
            (at(o.F, o.r, o.T + hTime, o.sigma) - at(o.F, o.r, o.T - hTime, o.sigma)) /
            (2.0 * hTime) / 252.0;
        // The differences' own error: truncation, and the price's noise over the step (its
        // rounding, and the boundary's tolerance where sigma, r or T move it).
        const double scale = 1e-13 * (o.F + o.K);
        EXPECT_NEAR(g.delta, delta, 1e-6 + scale / hF) << o;
        EXPECT_NEAR(g.gamma, gamma, 1e-4 * std::fabs(g.gamma) + 2e-7 / o.F + scale / (hF * hF))
            << o;
        EXPECT_NEAR(g.vega, vega, 1e-6 * std::fabs(g.vega) + scale / hSigma) << o;
        EXPECT_NEAR(g.rho, rho, 1e-6 * std::fabs(g.rho) + scale / hRate) << o;
        EXPECT_NEAR(g.theta, theta, 1e-6 * std::fabs(g.theta) + scale / hTime) << o;
    }
}

// The premium is BAW's own: it fades with the rate and the price meets Black's at r = 0 from
// above, theta included (blackGreeks' time term is the price's derivative at r = 0).
TEST(Whaley, MeetsBlackAsTheRateFallsToZero) {
    const Option atTheMoney{14300, 14300, 0.07, 0.25, 0.3, 0};
    GreekSet black;
    ASSERT_TRUE(
        blackGreeks(atTheMoney.F, atTheMoney.K, 0.0, atTheMoney.T, atTheMoney.sigma, 0, black));
    double before = std::numeric_limits<double>::infinity();
    for (const double r : {0.07, 1e-2, 1e-4, 1e-6, 1e-9, 1e-12}) {
        Option o = atTheMoney;
        o.r = r;
        const double premium = price(o) - blackPrice(o.F, o.K, r, o.T, o.sigma, 0);
        EXPECT_LT(premium, before) << r;
        before = premium;
    }
    Option o = atTheMoney;
    o.r = 1e-12;
    GreekSet g;
    ASSERT_TRUE(whaleyGreeks(o.F, o.K, o.r, o.T, o.sigma, 0, g));
    EXPECT_NEAR(g.price, black.price, 1e-9 * black.price);
    EXPECT_NEAR(g.theta, black.theta, 1e-9 * black.theta);
    EXPECT_NEAR(g.delta, black.delta, 1e-9);
    EXPECT_NEAR(g.vega, black.vega, 1e-9 * black.vega);
}

TEST(Whaley, WithoutTimeIsTheIntrinsicValueAndHasNoGreeks) {
    for (const double T : {0.0, -0.0, -0.25, -1e-300}) {
        EXPECT_EQ(whaleyPrice(14300, 14000, 0.07, T, 0.3, 1), 300.0);
        EXPECT_EQ(whaleyPrice(14300, 14000, 0.07, T, 0.3, 0), 0.0);
        EXPECT_EQ(whaleyPrice(13000, 14000, -0.07, T, 0.3, 0), 1000.0) << "r <= 0 as well";
        GreekSet g{1, 2, 3, 4, 5, 6};
        EXPECT_FALSE(whaleyGreeks(14300, 14000, 0.07, T, 0.3, 1, g));
        EXPECT_EQ(g, (GreekSet{1, 2, 3, 4, 5, 6}));
    }
}

TEST(Whaley, HasNoValueOutsideTheModel) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Option cases[] = {
        {-1e-300, 14000, 0.07, 0.25, 0.3, 1}, {-14300, 14000, 0.07, 0.25, 0.3, 1},
        {14300, 0, 0.07, 0.25, 0.3, 0},       {14300, inf, 0.07, 0.25, 0.3, 0},
        {14300, 14000, nan, 0.25, 0.3, 1},    {14300, 14000, inf, 0.25, 0.3, 1},
        {14300, 14000, 0.07, inf, 0.3, 1},    {14300, 14000, 0.07, nan, 0.3, 1},
        {14300, 14000, 0.07, 0.25, -0.3, 0},  {14300, 14000, 0.07, 0.25, nan, 0},
        {14300, 14000, 1e300, 1e300, 0.3, 0},
    };
    for (const Option& o : cases) {
        EXPECT_TRUE(std::isnan(price(o))) << o;
        GreekSet g{1, 2, 3, 4, 5, 6};
        EXPECT_FALSE(whaleyGreeks(o.F, o.K, o.r, o.T, o.sigma, o.isCall, g)) << o;
        EXPECT_EQ(g, (GreekSet{1, 2, 3, 4, 5, 6})) << o;
    }
}

// sigma*sqrt(T) = 0: immediate exercise, and at the money the limits of sigma*sqrt(T) -> 0,
// which the model approaches continuously.
TEST(Whaley, TakesItsLimitsWhereSigmaSqrtTVanishes) {
    GreekSet g;
    ASSERT_TRUE(whaleyGreeks(14300, 14000, 0.07, 0.25, 0.0, 1, g));
    EXPECT_EQ(g, (GreekSet{300, 1, 0, 0, 0, 0})) << "in the money: exercised";
    ASSERT_TRUE(whaleyGreeks(14300, 14000, 0.07, 0.25, 0.0, 0, g));
    EXPECT_EQ(g, (GreekSet{0, 0, 0, 0, 0, 0})) << "out of the money";
    for (const int isCall : {1, 0}) {
        GreekSet limit;
        ASSERT_TRUE(whaleyGreeks(14300, 14300, 0.07, 0.25, 0.0, isCall, limit));
        EXPECT_EQ(limit.price, 0.0);
        EXPECT_TRUE(std::isnan(limit.gamma));
        for (const double sigma : {1e-6, 1e-9}) {
            GreekSet near;
            ASSERT_TRUE(whaleyGreeks(14300, 14300, 0.07, 0.25, sigma, isCall, near));
            EXPECT_NEAR(near.delta, limit.delta, 20 * sigma) << sigma;
            EXPECT_NEAR(near.vega, limit.vega, 20 * sigma * limit.vega) << sigma;
            // The value grows like F sigma sqrt(T) and theta like its T-derivative.
            EXPECT_NEAR(near.theta, limit.theta, 14300 * sigma / 252) << sigma;
            EXPECT_GT(near.price, 0.0) << sigma;
            EXPECT_LT(near.price, 14300 * sigma * 0.5) << sigma;
        }
    }
}

// Deep in and out of the money, short and long, tiny and huge volatilities and rates: a number
// everywhere, at least the European and the intrinsic value, greeks finite (gamma has no value
// only at the money where sigma*sqrt(T) is too small for the premium's exponent).
TEST(Whaley, IsSoundAtTheEdges) {
    const double inf = std::numeric_limits<double>::infinity();
    for (const double F : {14300.0, 1e-6, 1e9}) {
        for (const double k : {1.0, 1.0 + 1e-12, 0.5, 2.0, 1e-4, 1e4}) {
            for (const double r : {1e-300, 1e-12, 0.07, 0.5, 30.0}) {
                for (const double T : {1e-12, 1.0 / 365, 0.25, 3.0, 100.0}) {
                    for (const double sigma :
                         {0.0, 5e-324, 1e-300, 1e-12, 1e-6, 0.3, 3.0, 50.0, 1e3, 1e200, inf}) {
                        for (const int isCall : {1, 0}) {
                            const Option o{F, F * k, r, T, sigma, isCall};
                            const double american = price(o);
                            ASSERT_TRUE(std::isfinite(american)) << o;
                            EXPECT_GE(american, intrinsic(o)) << o;
                            EXPECT_GE(american, blackPrice(o.F, o.K, r, T, sigma, isCall)) << o;
                            GreekSet g;
                            ASSERT_TRUE(whaleyGreeks(o.F, o.K, r, T, sigma, isCall, g)) << o;
                            EXPECT_TRUE(std::isfinite(g.delta) && std::isfinite(g.theta) &&
                                        std::isfinite(g.vega) && std::isfinite(g.rho))
                                << o;
                            const bool noValue = o.F == o.K && std::sqrt(T) * sigma < 1e-150;
                            EXPECT_TRUE(std::isfinite(g.gamma) || noValue) << o;
                        }
                    }
                }
            }
        }
    }
}

// An unbounded volatility: the call is worth F, the put K, as their premiums fill the gap that
// discounting leaves in the European bounds F D and K D.
TEST(Whaley, ReachesItsBoundsForAnUnboundedVolatility) {
    for (const double sigma : {1e200, std::numeric_limits<double>::infinity()}) {
        EXPECT_DOUBLE_EQ(whaleyPrice(14300, 14000, 0.07, 0.25, sigma, 1), 14300.0);
        EXPECT_DOUBLE_EQ(whaleyPrice(14300, 14000, 0.07, 0.25, sigma, 0), 14000.0);
        GreekSet g;
        ASSERT_TRUE(whaleyGreeks(14300, 14000, 0.07, 0.25, sigma, 1, g));
        EXPECT_DOUBLE_EQ(g.delta, 1.0);
        EXPECT_NEAR(g.theta, 0.0, 1e-9);
        EXPECT_NEAR(g.rho, 0.0, 1e-9);
    }
    // A huge finite volatility approaches them from between the European bound and F.
    const double huge = whaleyPrice(14300, 14000, 0.07, 0.25, 50.0, 1);
    EXPECT_GT(huge, 14300.0 * std::exp(-0.07 * 0.25));
    EXPECT_LT(huge, 14300.0);
    EXPECT_NEAR(huge, 14300.0, 1e-3 * 14300.0);
}

}  // namespace
}  // namespace velmora

/*
 * Exercises the common entry points that price an option, take its greeks and invert its price for
 * a volatility under a chosen model. The first test ties each model to its own price and greeks
 * functions. The next two hold the American models to values known in advance: Black's, raised to
 * the intrinsic value where needed, or the payoff at a futures price of 0. The last two feed a
 * model's prices back through the inversion, then give it prices and inputs for which it must
 * return nothing. The tests share constant model lists and an intrinsic value helper, so they can
 * run in any order.
 */
#include "pricing/pricing_model.h"

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "pricing/american_cases.h"
#include "pricing/binomial.h"
#include "pricing/whaley.h"
#include "support/same_bits.h"

namespace velmora {
namespace {

using test::Option;
using test::sameBits;

// The order matters: IsTheModelsOwnFunctions pairs these by index with its arrays of prices and
// greeks, so a model added or moved here must be added or moved there too.
constexpr PricingModel kModels[] = {PricingModel::black, PricingModel::whaley,
                                    PricingModel::binomial};

// Each model is its own functions, Black's the very blackPrice and blackGreeks.
TEST(PricingModel, IsTheModelsOwnFunctions) {
    for (const Option& o : test::randomOptions(20060322, 200)) {
        const double prices[] = {blackPrice(o.F, o.K, o.r, o.T, o.sigma, o.isCall),
                                 whaleyPrice(o.F, o.K, o.r, o.T, o.sigma, o.isCall),
                                 binomialPrice(o.F, o.K, o.r, o.T, o.sigma, o.isCall)};
        GreekSet expected[3];
        blackGreeks(o.F, o.K, o.r, o.T, o.sigma, o.isCall, expected[0]);
        whaleyGreeks(o.F, o.K, o.r, o.T, o.sigma, o.isCall, expected[1]);
        binomialGreeks(o.F, o.K, o.r, o.T, o.sigma, o.isCall, expected[2]);
        for (int m = 0; m < 3; ++m) {
            EXPECT_TRUE(
                sameBits(modelPrice(kModels[m], o.F, o.K, o.r, o.T, o.sigma, o.isCall), prices[m]))
                << o;
            GreekSet g;
            // This needs every random option to have T > 0, since without time to expiry the
            // greeks return false.
            ASSERT_TRUE(modelGreeks(kModels[m], o.F, o.K, o.r, o.T, o.sigma, o.isCall, g));
            EXPECT_EQ(g, expected[m]) << o;
        }
    }
    // At T = 0 the greeks must report false and write nothing; the six distinct values would
    // reveal a field that was overwritten.
    GreekSet untouched{1, 2, 3, 4, 5, 6};
    EXPECT_FALSE(modelGreeks(PricingModel::binomial, 14300, 14000, 0.07, 0.0, 0.3, 1, untouched));
    EXPECT_EQ(untouched, (GreekSet{1, 2, 3, 4, 5, 6}));
}

constexpr PricingModel kAmericanModels[] = {PricingModel::whaley, PricingModel::binomial};

// The payoff of exercising now, never below zero: with F = 115 and K = 100 the call gives 15, and
// the put's -15 becomes 0.
double intrinsic(double F, double K, int isCall) {
    const double x = isCall != 0 ? F - K : K - F;
    return x > 0.0 ? x : 0.0;
}

// With carry 0 a futures option is never exercised early when r <= 0: Black's price and greeks,
// the very bits of blackPrice and blackGreeks, but that the price never falls below the intrinsic
// value, where Black's normal approximation can put it by a hair (the put below: -1.4e-10).
TEST(AmericanModels, AreBlackHeldAtTheIntrinsicValueWhereEarlyExerciseCannotPay) {
    std::vector<Option> options = test::randomOptions(20060315, 2000);
    // Both added options have d1 = ln(1.15) / 0.0222 + 0.0111, about 6.30. That is short of 7,
    // beyond which normalCdf is exactly 0 or 1, so the approximation's error still reaches the
    // price.
    options.push_back({115.0, 100.0, 0.0, 18.0 / 365.0, 0.1, 0});  // the sheet's 100 put
    options.push_back({115.0, 100.0, 0.0, 18.0 / 365.0, 0.1, 1});  // and call: 15 - 1.4e-10
    int heldUp = 0;
    for (Option o : options) {
        // The list copies o.r before the loop starts, so assigning o.r below does not disturb the
        // rates still to come. The assignment makes a failure message print the rate actually
        // used.
        for (const double r : {o.r, 0.0, -0.0, -1e-12, -0.01, -0.5}) {
            // A random option's own rate may be positive; early exercise can then pay and Black's
            // price is no longer the answer.
            if (r > 0.0) {
                continue;
            }
            o.r = r;
            const double black = blackPrice(o.F, o.K, r, o.T, o.sigma, o.isCall);
            const double floor = intrinsic(o.F, o.K, o.isCall);
            heldUp += black < floor ? 1 : 0;
            GreekSet expected{1, 2, 3, 4, 5, 6};
            const bool hasGreeks = blackGreeks(o.F, o.K, r, o.T, o.sigma, o.isCall, expected);
            // Only the price is raised to the floor; the other five greeks stay Black's even where
            // that happens.
            expected.price = black < floor ? floor : black;
            for (const PricingModel model : kAmericanModels) {
                EXPECT_TRUE(sameBits(modelPrice(model, o.F, o.K, r, o.T, o.sigma, o.isCall),
                                     expected.price))
                    << o;
                GreekSet ours{1, 2, 3, 4, 5, 6};
                ASSERT_EQ(modelGreeks(model, o.F, o.K, r, o.T, o.sigma, o.isCall, ours), hasGreeks);
                // Compared field by field as bits, because == on doubles would call two NaNs
                // different and 0.0 equal to -0.0.
                for (const auto field : {&GreekSet::price, &GreekSet::delta, &GreekSet::gamma,
                                         &GreekSet::theta, &GreekSet::vega, &GreekSet::rho}) {
                    EXPECT_TRUE(sameBits(ours.*field, expected.*field)) << o;
                }
            }
        }
    }
    // Without at least one such price the floor would go untested and the loop above would still
    // pass.
    EXPECT_GE(heldUp, 1) << "a price Black puts below the intrinsic value";
    EXPECT_EQ(modelPrice(PricingModel::whaley, 115.0, 100.0, 0.0, 18.0 / 365.0, 0.1, 0), 0.0);
    EXPECT_EQ(modelPrice(PricingModel::binomial, 115.0, 100.0, 0.0, 18.0 / 365.0, 0.1, 1), 15.0);
}

// A futures price of 0 stays 0: the call is worth nothing, the put is exercised at once (r > 0),
// with the payoff's greeks; at r <= 0, Black's (the put held to expiry, K D >= K).
TEST(AmericanModels, ValueAFuturesPriceOfZero) {
    for (const PricingModel model : kAmericanModels) {
        for (const double T : {1.0 / 365.0, 0.25, 3.0}) {
            for (const double sigma : {0.0, 0.3, 2.0}) {
                EXPECT_EQ(modelPrice(model, 0.0, 14000, 0.07, T, sigma, 1), 0.0);
                EXPECT_EQ(modelPrice(model, 0.0, 14000, 0.07, T, sigma, 0), 14000.0);
                GreekSet g{1, 2, 3, 4, 5, 6};
                ASSERT_TRUE(modelGreeks(model, 0.0, 14000, 0.07, T, sigma, 0, g));
                // The payoff K - F at F = 0 is worth K and has slope -1; nothing else moves it.
                EXPECT_EQ(g, (GreekSet{14000, -1, 0, 0, 0, 0}));
                // g still holds the put's 14000 and -1, so the zeros expected next must really
                // have been written.
                ASSERT_TRUE(modelGreeks(model, 0.0, 14000, 0.07, T, sigma, 1, g));
                EXPECT_EQ(g, (GreekSet{0, 0, 0, 0, 0, 0}));
            }
        }
        EXPECT_EQ(modelPrice(model, 0.0, 14000, -0.01, 0.25, 0.3, 0),
                  blackPrice(0.0, 14000, -0.01, 0.25, 0.3, 0));
        // Held to expiry the put is worth 14000 * exp(0.0025), about 14035.04, more than
        // exercising now would pay.
        EXPECT_GT(modelPrice(model, 0.0, 14000, -0.01, 0.25, 0.3, 0), 14000.0);
    }
}

// The volatility that gives each model's own price back, for calls and puts in, at and out of
// the money, with rates of both signs.
TEST(ModelImpliedVolatility, RecoversTheVolatilityOfTheModelsPrice) {
    for (const PricingModel model : kModels) {
        for (const double F : {14300.0, 100.0}) {
            for (const double k : {0.7, 0.95, 1.0, 1.1, 1.4}) {
                for (const double r : {0.07, 0.005, 0.0, -0.01}) {
                    for (const double T : {7.0 / 365, 0.25, 2.0}) {
                        for (const double sigma : {0.08, 0.3, 1.1}) {
                            for (const int isCall : {1, 0}) {
                                const Option o{F, F * k, r, T, sigma, isCall};
                                const double p = modelPrice(model, o.F, o.K, r, T, sigma, isCall);
                                // A price that carries no time value has no volatility to give.
                                const double floor = modelPrice(model, o.F, o.K, r, T, 0.0, isCall);
                                // The cut-off scales with F: 1.43e-5 at 14300 and 1e-7 at 100.
                                // Closer to the zero-volatility price, the price hardly changes
                                // with sigma, so it cannot pin sigma down to the tolerance below.
                                if (p - floor < 1e-9 * F) {
                                    continue;
                                }
                                const std::optional<double> iv =
                                    modelImpliedVolatility(model, o.F, o.K, r, T, p, isCall);
                                // Must be an ASSERT, as dereferencing an empty optional below
                                // would be undefined.
                                ASSERT_TRUE(iv.has_value()) << o;
                                EXPECT_NEAR(*iv, sigma, 1e-7 * sigma) << o;
                                // Above all it gives the price back.
                                EXPECT_NEAR(modelPrice(model, o.F, o.K, r, T, *iv, isCall), p,
                                            1e-9 * F)
                                    << o;
                            }
                        }
                    }
                }
            }
        }
    }
}

TEST(ModelImpliedVolatility, HasNoneWhereNoVolatilityGivesThePrice) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const PricingModel model : kModels) {
        struct Case {
            double F, K, r, T, price;
            int isCall;
            const char* why;
        };
        // Black's floor here is 300 * exp(-0.0175), about 294.80, so 299 and 300 are both prices
        // it can reach with some volatility. An American call can be exercised for 300 at once, so
        // no volatility brings it down to 299, and 300 itself carries no time value.
        if (model != PricingModel::black) {
            // Black's floor is the discounted intrinsic value, below these.
            EXPECT_FALSE(modelImpliedVolatility(model, 14300, 14000, 0.07, 0.25, 300.0, 1))
                << "the intrinsic value: the American floor (r > 0)";
            EXPECT_FALSE(modelImpliedVolatility(model, 14300, 14000, 0.07, 0.25, 299.0, 1));
        }
        // These rows hold for all three models: 290 is under Black's 294.80 as well as the
        // American 300, and a price equal to the upper bound is refused just like one above it.
        const Case cases[] = {
            {14300, 14000, 0.07, 0.25, 290.0, 1, "below every floor"},
            {14300, 14000, 0.07, 0.25, 14300.0, 1, "the call's bound F"},
            {14300, 14000, 0.07, 0.25, 20000.0, 1, "above it"},
            {14300, 14000, 0.07, 0.25, 14000.0, 0, "the put's bound K"},
            {14300, 14000, -0.01, 0.25, 14000.0 * std::exp(0.0025), 0,
             "the European put's bound K D at r < 0"},
            {14300, 14000, 0.07, 0.0, 500.0, 1, "T = 0"},
            {14300, 14000, 0.07, -1.0, 500.0, 1, "T < 0"},
            {0, 14000, 0.07, 0.25, 500.0, 1, "F = 0"},
            {14300, -1, 0.07, 0.25, 500.0, 1, "K < 0"},
            {14300, 14000, nan, 0.25, 500.0, 1, "r not a number"},
            {14300, 14000, 0.07, inf, 500.0, 1, "T infinite"},
            {14300, 14000, 0.07, 0.25, nan, 1, "the price not a number"},
        };
        for (const Case& c : cases) {
            EXPECT_FALSE(modelImpliedVolatility(model, c.F, c.K, c.r, c.T, c.price, c.isCall))
                << c.why << ", model " << static_cast<int>(model);
        }
    }
}

}  // namespace
}  // namespace velmora

#include "pricing/binomial.h"

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "pricing/american_cases.h"
#include "pricing/whaley.h"
#include "support/same_bits.h"

namespace velmora {
namespace {

using test::Option;
using test::sameBits;

// One tree of `steps` steps, and the model (two trees extrapolated).
double tree(const Option& o, std::int32_t steps) {
    return binomialTreePrice(o.F, o.K, o.r, o.T, o.sigma, o.isCall, steps);
}

double price(const Option& o) {
    return binomialPrice(o.F, o.K, o.r, o.T, o.sigma, o.isCall);
}

double intrinsic(const Option& o) {
    const double x = o.isCall != 0 ? o.F - o.K : o.K - o.F;
    return x > 0.0 ? x : 0.0;
}

// The reference table (Haug's cases and the default inputs' grid) with a few longer and more
// volatile cases, and the tree's converged value on each: Richardson's extrapolation of 2001 and
// 4001 steps, whose error falls like 1/n (within 6e-7 of the extrapolation of 10001 and 20001).
struct Converged {
    Option option;
    double value;
    bool reference;  // a row of the table the default number of steps was measured on
};

const std::vector<Converged>& convergedTable() {
    static const std::vector<Converged> table = [] {
        std::vector<Option> options = test::defaultGrid();
        for (const test::TextbookRow& row : test::haugTable()) {
            options.push_back(row.option);
        }
        const std::size_t reference = options.size();
        for (const double sigma : {0.15, 0.6}) {
            for (const double F : {80.0, 120.0}) {
                for (const int isCall : {1, 0}) {
                    options.push_back({F, 100.0, 0.1, 1.0, sigma, isCall});
                }
            }
        }
        std::vector<Converged> converged;
        for (std::size_t i = 0; i < options.size(); ++i) {
            const double coarse = tree(options[i], 2001);
            const double fine = tree(options[i], 4001);
            converged.push_back(
                {options[i], (4001.0 * fine - 2001.0 * coarse) / 2000.0, i < reference});
        }
        return converged;
    }();
    return table;
}

TEST(BinomialTree, TakesAnOddNumberOfStepsWithinItsBounds) {
    struct Case {
        std::int32_t requested, used;
    };
    const Case cases[] = {{-5, 3},
                          {0, 3},
                          {1, 3},
                          {2, 3},
                          {3, 3},
                          {4, 5},
                          {420, 421},
                          {421, 421},
                          {kMaxTreeSteps - 1, kMaxTreeSteps},
                          {kMaxTreeSteps, kMaxTreeSteps},
                          {kMaxTreeSteps + 1, kMaxTreeSteps},
                          {2147483647, kMaxTreeSteps}};
    const Option o{14300, 14000, 0.07, 0.25, 0.3, 0};
    for (const Case& c : cases) {
        EXPECT_EQ(binomialTreeSteps(c.requested), c.used) << c.requested;
    }
    EXPECT_TRUE(sameBits(tree(o, 100), tree(o, 101)));
    EXPECT_TRUE(sameBits(tree(o, 1), tree(o, 3)));
}

// One tree of 421 steps (the model before) errs by up to 1e-4 of the converged value on the
// reference table (9.4e-5); the model's extrapolation of two trees by less than half of that
// (its bound against an independent value over random options: american_vs_quantlib_test.cpp).
TEST(BinomialTree, ModelIsWithinHalfOf1e4OfTheConvergedValue) {
    double largestTree = 0.0;
    for (const Converged& row : convergedTable()) {
        if (row.reference) {
            EXPECT_NEAR(price(row.option), row.value, 5e-5 * row.value) << row.option;
            largestTree = std::fmax(largestTree, std::fabs(tree(row.option, 421) / row.value - 1));
        }
    }
    EXPECT_GT(largestTree, 9e-5);
}

// Barone-Adesi and Whaley's approximation against the converged tree: within the few parts in a
// thousand of the strike that the approximation is known to err by at a year or less (more at
// longer maturities and larger rT; it overvalues options at and out of the money and
// undervalues those deep in it).
TEST(BinomialTree, ConvergesToWhaleysValueWithinTheApproximationsError) {
    for (const Converged& row : convergedTable()) {
        const Option& o = row.option;
        EXPECT_NEAR(whaleyPrice(o.F, o.K, o.r, o.T, o.sigma, o.isCall), row.value, 2.5e-3 * o.K)
            << o;
    }
}

// The tree's European value converges to Black's like 1/n^2: the construction of the lattice,
// apart from early exercise.
TEST(BinomialTree, EuropeanValueConvergesToBlacksLikeTheSquareOfTheSteps) {
    for (const Converged& row : convergedTable()) {
        const Option& o = row.option;
        const double black = blackPrice(o.F, o.K, o.r, o.T, o.sigma, o.isCall);
        const double coarse = binomialEuropeanPrice(o.F, o.K, o.r, o.T, o.sigma, o.isCall, 101);
        const double fine = binomialEuropeanPrice(o.F, o.K, o.r, o.T, o.sigma, o.isCall, 1001);
        // Black's own normal errs by up to 1.5e-7 (F + K).
        const double normal = 3e-7 * (o.F + o.K);
        EXPECT_LT(std::fabs(fine - black), 0.02 * std::fabs(coarse - black) + normal) << o;
        EXPECT_NEAR(fine, black, 1e-5 * o.K) << o;
    }
}

// American >= the tree's European value and >= intrinsic, exactly; the symmetry of carry 0,
// C(F, K) = P(K, F), to 1e-10; rising with volatility and time.
TEST(BinomialTree, HoldsTheAmericanBoundsAndTheSymmetryOfCarryZero) {
    for (const Option& o : test::randomOptions(20060319, 1500)) {
        const std::int32_t steps = 51;
        const double american = tree(o, steps);
        EXPECT_GE(american, binomialEuropeanPrice(o.F, o.K, o.r, o.T, o.sigma, o.isCall, steps))
            << o;
        EXPECT_GE(american, intrinsic(o)) << o;
        const Option mirror{o.K, o.F, o.r, o.T, o.sigma, 1 - o.isCall};
        EXPECT_NEAR(tree(mirror, steps), american, 1e-10 * american + 1e-15 * (o.F + o.K)) << o;
        Option more = o;
        more.sigma = o.sigma * 1.01;
        EXPECT_GE(tree(more, steps), american) << o;
        more = o;
        more.T = o.T + 1.0 / 365.0;
        EXPECT_GE(tree(more, steps), american) << o;
    }
}

// The model's delta and gamma (the two trees' early nodes, extrapolated) against central
// differences of a finer tree's price in F, away from the exercise boundary (where gamma jumps
// and the tree's price in F is a chain of small kinks); its vega, rho and theta unchanged, to the
// trees' discreteness, when their difference steps of the model's price grow tenfold.
TEST(BinomialGreeks, AgreeWithFiniteDifferencesOfTheTreesPrice) {
    int checked = 0;
    for (const Option& o : test::randomOptions(20060321, 200)) {
        const double v = o.sigma * std::sqrt(o.T);
        const double boundary = whaleyCriticalPrice(o.K, o.r, o.T, o.sigma, o.isCall);
        if (std::fabs(std::log(o.F / boundary)) < 0.5 * v || o.T > 3.0) {
            continue;
        }
        ++checked;
        GreekSet g;
        ASSERT_TRUE(binomialGreeks(o.F, o.K, o.r, o.T, o.sigma, o.isCall, g));
        EXPECT_TRUE(sameBits(g.price, price(o))) << o;
        const auto fine = [&o](double F) {
            return binomialTreePrice(F, o.K, o.r, o.T, o.sigma, o.isCall, 1001);
        };
        const auto at = [&o](double F, double r, double T, double sigma) {
            return binomialPrice(F, o.K, r, T, sigma, o.isCall);
        };
        const double h = 1e-2 * o.F * v;
        const double middle = fine(o.F);
        const double up = fine(o.F + h);
        const double down = fine(o.F - h);
        EXPECT_NEAR(g.delta, (up - down) / (2.0 * h), 2e-3) << o;
        EXPECT_NEAR(g.gamma, (up - 2.0 * middle + down) / (h * h), 0.03 / (o.F * v)) << o;

        if (o.r < 2e-3) {
            continue;  // the tenfold rate step would reach r <= 0, where the price is Black's
        }
        const double hSigma = 1e-3 * o.sigma;
        const double hRate = 1e-3;
        const double hTime = 1e-3 * o.T;
        const double vega =
            (at(o.F, o.r, o.T, o.sigma + hSigma) - at(o.F, o.r, o.T, o.sigma - hSigma)) /
            (2.0 * hSigma) * 0.01;
        const double rho =
            (at(o.F, o.r + hRate, o.T, o.sigma) - at(o.F, o.r - hRate, o.T, o.sigma)) /
            (2.0 * hRate) * 0.01;
        const double theta =
            (at(o.F, o.r, o.T + hTime, o.sigma) - at(o.F, o.r, o.T - hTime, o.sigma)) /
            (2.0 * hTime) / 252.0;
        EXPECT_NEAR(g.vega, vega, 1e-4 * o.F * std::sqrt(o.T) * 0.01) << o;
        EXPECT_NEAR(g.rho, rho, 2e-3 * o.T * (o.F + o.K) * 0.01) << o;
        EXPECT_NEAR(g.theta, theta, 1e-5 * o.F * o.sigma / std::sqrt(o.T) / 252.0) << o;
    }
    EXPECT_GT(checked, 50);
}

TEST(BinomialTree, WithoutTimeIsTheIntrinsicValueAndHasNoGreeks) {
    for (const double T : {0.0, -0.25}) {
        EXPECT_EQ(binomialPrice(14300, 14000, 0.07, T, 0.3, 1), 300.0);
        EXPECT_EQ(binomialPrice(14300, 14000, 0.07, T, 0.3, 0), 0.0);
        GreekSet g{1, 2, 3, 4, 5, 6};
        EXPECT_FALSE(binomialGreeks(14300, 14000, 0.07, T, 0.3, 1, g));
        EXPECT_EQ(g, (GreekSet{1, 2, 3, 4, 5, 6}));
    }
}

TEST(BinomialTree, HasNoValueOutsideTheModel) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Option cases[] = {
        {-14300, 14000, 0.07, 0.25, 0.3, 1}, {14300, -1, 0.07, 0.25, 0.3, 0},
        {14300, 14000, nan, 0.25, 0.3, 1},   {14300, 14000, 0.07, inf, 0.3, 1},
        {14300, 14000, 0.07, 0.25, -0.3, 0}, {14300, 14000, 0.07, 0.25, nan, 0},
    };
    for (const Option& o : cases) {
        EXPECT_TRUE(std::isnan(price(o))) << o;
        GreekSet g{1, 2, 3, 4, 5, 6};
        EXPECT_FALSE(binomialGreeks(o.F, o.K, o.r, o.T, o.sigma, o.isCall, g)) << o;
        EXPECT_EQ(g, (GreekSet{1, 2, 3, 4, 5, 6})) << o;
    }
}

// Where the lattice has no room: sigma*sqrt(T) = 0 (immediate exercise, at the money the limit
// of a vanishing sigma*sqrt(T), which the tree approaches), a strike many lattice widths away,
// an unbounded volatility.
TEST(BinomialTree, TakesItsLimitsWhereTheLatticeHasNoRoom) {
    GreekSet g;
    ASSERT_TRUE(binomialGreeks(14300, 14000, 0.07, 0.25, 0.0, 1, g));
    EXPECT_EQ(g, (GreekSet{300, 1, 0, 0, 0, 0}));
    for (const int isCall : {1, 0}) {
        GreekSet limit;
        ASSERT_TRUE(binomialGreeks(14300, 14300, 0.07, 0.25, 0.0, isCall, limit));
        EXPECT_EQ(limit.price, 0.0);
        EXPECT_TRUE(std::isnan(limit.gamma));
        // Each tree approaches its own limit continuously.
        ASSERT_TRUE(binomialTreeGreeks(14300, 14300, 0.07, 0.25, 0.0, isCall, limit, 421));
        GreekSet near;
        ASSERT_TRUE(binomialTreeGreeks(14300, 14300, 0.07, 0.25, 1e-6, isCall, near, 421));
        EXPECT_NEAR(near.delta, limit.delta, 1e-6);
        EXPECT_NEAR(near.vega, limit.vega, 1e-5 * limit.vega);
        EXPECT_NEAR(near.price, limit.vega * 1e-6 * 100, 1e-5 * near.price) << "linear in sigma";
    }
    // 2e-4 of F out of the money at sigma*sqrt(T) = 1e-9: far beyond the lattice.
    EXPECT_EQ(binomialPrice(14300, 14302.86, 0.07, 0.25, 2e-9, 1), 0.0);
    EXPECT_EQ(binomialPrice(14300, 14302.86, 0.07, 0.25, 2e-9, 0), 14302.86 - 14300);
    // An unbounded volatility: the bounds F and K.
    EXPECT_DOUBLE_EQ(binomialPrice(14300, 14000, 0.07, 0.25, 1e200, 1), 14300.0);
    EXPECT_DOUBLE_EQ(binomialPrice(14300, 14000, 0.07, 0.25, 1e200, 0), 14000.0);
}

TEST(BinomialTree, IsSoundAtTheEdges) {
    const double inf = std::numeric_limits<double>::infinity();
    for (const double F : {14300.0, 1e-6, 1e9}) {
        for (const double k : {1.0, 1.0 + 1e-12, 0.5, 2.0, 1e-4, 1e4}) {
            for (const double r : {1e-300, 1e-12, 0.07, 30.0}) {
                for (const double T : {1e-12, 1.0 / 365, 0.25, 100.0}) {
                    for (const double sigma :
                         {0.0, 5e-324, 1e-300, 1e-12, 1e-6, 0.3, 3.0, 50.0, 1e3, 1e200, inf}) {
                        for (const int isCall : {1, 0}) {
                            const Option o{F, F * k, r, T, sigma, isCall};
                            const double american = tree(o, 51);
                            ASSERT_TRUE(std::isfinite(american)) << o;
                            EXPECT_GE(american, intrinsic(o)) << o;
                            GreekSet g;
                            ASSERT_TRUE(binomialTreeGreeks(o.F, o.K, r, T, sigma, isCall, g, 51))
                                << o;
                            EXPECT_TRUE(sameBits(g.price, american)) << o;
                            EXPECT_TRUE(std::isfinite(g.delta) && std::isfinite(g.vega) &&
                                        std::isfinite(g.rho))
                                << o;
                            // Theta overflows only where the model's own does: sigma/sqrt(T)
                            // beyond the largest double.
                            EXPECT_TRUE(std::isfinite(g.theta) || F * sigma / std::sqrt(T) > 1e300)
                                << o;
                            const bool noValue = o.F == o.K && std::sqrt(T) * sigma < 1e-14;
                            EXPECT_TRUE(std::isfinite(g.gamma) || noValue) << o;
                        }
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace velmora

#include "pricing/black.h"

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "support/plain_black.h"
#include "support/same_bits.h"

namespace velmora {
namespace {

// The default parameters with a quarter-year to expiry.
constexpr double kF = 14300.0;
constexpr double kR = 0.07;
constexpr double kT = 0.25;
constexpr double kSigma = 0.3;

TEST(BlackPrice, MatchesTheWorkedExample) {
    EXPECT_NEAR(blackPrice(kF, 14000.0, kR, kT, kSigma, 1), 986.96, 0.005);
    EXPECT_NEAR(blackPrice(kF, 14000.0, kR, kT, kSigma, 0), 692.16, 0.005);
    const double atmCall = blackPrice(kF, kF, kR, kT, kSigma, 1);
    EXPECT_NEAR(atmCall, 840.09, 0.005);
    EXPECT_NEAR(blackPrice(kF, kF, kR, kT, kSigma, 0), atmCall, 1e-9)
        << "calls and puts agree at F = K";
}

TEST(BlackPrice, SatisfiesPutCallParityOverAGrid) {
    for (const double F : {500.0, 14300.0, 90000.0}) {
        for (const double K : {0.5 * F, 0.97 * F, F, 1.4 * F}) {
            for (const double r : {0.0, 0.07, 0.25}) {
                for (const double T : {1.0 / 365.0, 0.25, 2.0}) {
                    for (const double sigma : {0.05, 0.3, 1.2}) {
                        const double parity = (F - K) * std::exp(-(r * T));
                        const double diff =
                            blackPrice(F, K, r, T, sigma, 1) - blackPrice(F, K, r, T, sigma, 0);
                        // The tail approximation errs by up to 1.5e-7 in N(d1) and N(d2).
                        EXPECT_NEAR(diff, parity, 1e-6 * F)
                            << F << ' ' << K << ' ' << r << ' ' << T << ' ' << sigma;
                    }
                }
            }
        }
    }
}

TEST(BlackPrice, WithoutTimeValueIsTheDiscountedIntrinsicValue) {
    struct Case {
        double F, K, T, sigma;
        int isCall;
        double price;
        const char* why;
    };
    const Case cases[] = {
        {14300, 14000, 0.0, 0.3, 1, 300.0, "T = 0, call in the money"},
        {14300, 14000, 0.0, 0.3, 0, 0.0, "T = 0, put out of the money"},
        {13000, 14000, 0.0, 0.3, 0, 1000.0, "T = 0, put in the money"},
        {14300, 14300, 0.0, 0.3, 1, 0.0, "T = 0 at the money: the limit, not 0/0"},
        {14300, 14300, 0.0, 0.3, 0, 0.0, "T = 0 at the money, put"},
        {14300, 14300, 0.25, 0.0, 1, 0.0, "sigma = 0 at the money"},
        {14300, 14000, 0.25, 0.0, 1, 300.0 * std::exp(-(kR * 0.25)), "sigma = 0 discounts"},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(blackPrice(c.F, c.K, kR, c.T, c.sigma, c.isCall), c.price) << c.why;
    }
}

TEST(BlackGreeks, MatchTheWorkedExample) {
    GreekSet call;
    ASSERT_TRUE(blackGreeks(kF, 14000.0, kR, kT, kSigma, 1, call));
    EXPECT_EQ(call.price, blackPrice(kF, 14000.0, kR, kT, kSigma, 1));
    EXPECT_NEAR(call.delta, 0.5755, 5e-5);
    EXPECT_NEAR(call.gamma, 0.000179, 5e-7);
    EXPECT_NEAR(call.theta, 8.496, 5e-4);
    EXPECT_NEAR(call.vega, 27.381, 5e-4);
    EXPECT_NEAR(call.rho, -2.467, 5e-4);

    GreekSet put;
    ASSERT_TRUE(blackGreeks(kF, 14000.0, kR, kT, kSigma, 0, put));
    EXPECT_NEAR(put.delta, -0.4072, 5e-5);
    EXPECT_EQ(put.gamma, call.gamma);
    EXPECT_NEAR(put.theta, 4.741, 5e-4);
    EXPECT_EQ(put.vega, call.vega);
    EXPECT_NEAR(put.rho, -1.730, 5e-4);
}

// Central differences of the price: delta and gamma in F, vega in sigma, rho in r; each greek is
// scaled as the table shows it (vega and rho per percentage point). Theta is the model's own
// time term, checked against its closed form with the second part discounted twice.
TEST(BlackGreeks, AgreeWithFiniteDifferencesOfThePrice) {
    struct Case {
        double F, K, r, T, sigma;
    };
    const Case cases[] = {
        {14300, 14000, 0.07, 0.25, 0.3},
        {14300, 16000, 0.07, 0.25, 0.3},
        {14300, 11000, 0.02, 1.5, 0.2},
        {800, 820, 0.1, 0.05, 0.6},
    };
    for (const Case& c : cases) {
        for (const int isCall : {1, 0}) {
            GreekSet g;
            ASSERT_TRUE(blackGreeks(c.F, c.K, c.r, c.T, c.sigma, isCall, g));
            const auto price = [&](double F, double r, double sigma) {
                return blackPrice(F, c.K, r, c.T, sigma, isCall);
            };
            const double h = c.F * 1e-3;
            const double delta =
                (price(c.F + h, c.r, c.sigma) - price(c.F - h, c.r, c.sigma)) / (2 * h);
            const double gamma = (price(c.F + h, c.r, c.sigma) - 2 * price(c.F, c.r, c.sigma) +
                                  price(c.F - h, c.r, c.sigma)) /
                                 (h * h);
            const double vega =
                (price(c.F, c.r, c.sigma + 1e-4) - price(c.F, c.r, c.sigma - 1e-4)) / 2e-4;
            const double rho =
                (price(c.F, c.r + 1e-4, c.sigma) - price(c.F, c.r - 1e-4, c.sigma)) / 2e-4;
            // The approximation of N differs from the exact density by ~1e-7 relative.
            EXPECT_NEAR(g.delta, delta, 2e-4) << c.K << ' ' << isCall;
            EXPECT_NEAR(g.gamma, gamma, 2e-3 * g.gamma + 1e-9) << c.K << ' ' << isCall;
            EXPECT_NEAR(g.vega, vega * 0.01, 2e-3 * g.vega + 1e-6) << c.K << ' ' << isCall;
            EXPECT_NEAR(g.rho, rho * 0.01, 1e-6 * c.F) << c.K << ' ' << isCall;

            const double sT = std::sqrt(c.T);
            const double D = std::exp(-c.r * c.T);
            const double d1 = std::log(c.F / c.K) / (sT * c.sigma) + sT * c.sigma / 2;
            const double d2 = d1 - sT * c.sigma;
            const double Nd2 = 0.5 * std::erfc((isCall != 0 ? -d2 : d2) / std::sqrt(2.0));
            const double pdf = std::exp(-d1 * d1 / 2) / std::sqrt(2 * M_PI);
            const double carry = (isCall != 0 ? 1.0 : -1.0) * c.r * c.K * D * Nd2;
            const double theta = D * (c.F * c.sigma * pdf / (2 * sT) + carry) / 252;
            EXPECT_NEAR(g.theta, theta, 1e-5 * std::fabs(theta) + 1e-6) << c.K << ' ' << isCall;
        }
    }
}

TEST(BlackGreeks, LeaveTheOutputUntouchedWithoutTimeToExpiry) {
    for (const double T : {0.0, -0.25, -1e-300}) {
        GreekSet g{1, 2, 3, 4, 5, 6};
        EXPECT_FALSE(blackGreeks(kF, 14000.0, kR, T, kSigma, 1, g)) << T;
        EXPECT_EQ(g, (GreekSet{1, 2, 3, 4, 5, 6}));
    }
}

TEST(BlackGreeks, RhoIsNegativeWheneverThePriceIsPositive) {
    for (const int isCall : {1, 0}) {
        GreekSet g;
        ASSERT_TRUE(blackGreeks(kF, 14000.0, kR, kT, kSigma, isCall, g));
        EXPECT_GT(g.price, 0.0);
        EXPECT_LT(g.rho, 0.0);
        EXPECT_DOUBLE_EQ(g.rho, -g.price * kT * 0.01);
    }
}

// sigma*sqrt(T) = 0: each greek is its limit as sigma*sqrt(T) -> 0 (sigma -> 0 at fixed T). With
// D = exp(-rT): d1 and d2 run to +inf in the money of the call (F > K) and to -inf out of it, so
// N(d1), N(d2) become the indicator, the density term n(d1) vanishes and so do vega and gamma
// (n(d1) falls faster than sigma). At F = K, d1 = v/2 and d2 = -v/2 tend to 0: N = 1/2,
// n = 1/sqrt(2 pi), the theta term n(d1) F sigma / (2 sqrt(T)) goes to 0, and gamma
// n(d1) / (F sigma sqrt(T)) has no limit.
TEST(BlackGreeks, TakeTheirLimitsWhereSigmaSqrtTIsZero) {
    const double F = 14300.0;
    const double D = std::exp(-(kR * kT));
    const double n0 = 1.0 / std::sqrt(2.0 * M_PI);
    struct Case {
        double K;
        double sigma;
        int isCall;
        double price, delta, theta, vega;
        const char* why;
    };
    const double carry = D * D * kR / 252.0;  // theta's discounted carry per unit of strike
    const Case cases[] = {
        {14000, 0.0, 1, 300 * D, D, carry * 14000, 0, "call in the money"},
        {14000, 0.0, 0, 0, 0, 0, 0, "put out of the money"},
        {15000, 0.0, 1, 0, 0, 0, 0, "call out of the money"},
        {15000, 0.0, 0, 700 * D, -D, -carry * 15000, 0, "put in the money"},
        {F, 0.0, 1, 0, D / 2, carry * F / 2, n0 * 0.5 * F * D / 100, "call at the money"},
        {F, 0.0, 0, 0, -D / 2, -carry * F / 2, n0 * 0.5 * F * D / 100, "put at the money"},
        {F, 5e-324, 1, 0, D / 2, carry * F / 2, n0 * 0.5 * F * D / 100,
         "sigma so small that sigma*sqrt(T) rounds to 0"},
    };
    for (const Case& c : cases) {
        GreekSet g;
        ASSERT_TRUE(blackGreeks(F, c.K, kR, kT, c.sigma, c.isCall, g)) << c.why;
        EXPECT_DOUBLE_EQ(g.price, c.price) << c.why;
        EXPECT_DOUBLE_EQ(g.delta, c.delta) << c.why;
        EXPECT_DOUBLE_EQ(g.theta, c.theta) << c.why;
        EXPECT_DOUBLE_EQ(g.vega, c.vega) << c.why;
        EXPECT_DOUBLE_EQ(g.rho, -kT * c.price / 100) << c.why;
        if (c.K == F) {
            EXPECT_TRUE(std::isnan(g.gamma)) << c.why << ": no limit, no value";
        } else {
            EXPECT_EQ(g.gamma, 0.0) << c.why;
        }
    }
}

// sigma*sqrt(T) overflowing to infinity: d1 -> +inf and d2 = ln(F/K)/v - v/2 -> -inf, so the call
// is worth F D and the put K D, as they are at any finite huge sigma.
TEST(BlackGreeks, TakeTheirLimitsWhereSigmaSqrtTIsInfinite) {
    const double F = 14300.0;
    const double K = 14000.0;
    const double T = 1.25;  // sqrt(1.25) * 1.7e308 is beyond the largest double
    const double sigma = 1.7e308;
    const double D = std::exp(-(kR * T));
    GreekSet call;
    GreekSet put;
    ASSERT_TRUE(blackGreeks(F, K, kR, T, sigma, 1, call));
    ASSERT_TRUE(blackGreeks(F, K, kR, T, sigma, 0, put));
    EXPECT_DOUBLE_EQ(call.price, F * D);
    EXPECT_DOUBLE_EQ(put.price, K * D);
    EXPECT_DOUBLE_EQ(call.delta, D);
    EXPECT_EQ(put.delta, 0.0);
    for (const GreekSet* g : {&call, &put}) {
        EXPECT_EQ(g->gamma, 0.0);
        EXPECT_EQ(g->vega, 0.0);
    }
    EXPECT_EQ(call.theta, 0.0);
    EXPECT_DOUBLE_EQ(put.theta, -D * D * K * kR / 252);
    EXPECT_DOUBLE_EQ(call.rho, -T * F * D / 100);
    EXPECT_EQ(blackPrice(F, K, kR, 1e300, 1e300, 1), 0.0) << "a huge rate: D = 0";
}

// Inputs for the bit-for-bit comparisons: in, at and out of the money and past the tail cut-off,
// T = 0, sigma = 0 and its underflow, negative and huge values of every input.
struct BlackInput {
    double F, K, r, T, sigma;
};

std::vector<BlackInput> blackInputTable() {
    std::vector<BlackInput> inputs;
    const double inf = std::numeric_limits<double>::infinity();
    for (const double F : {14300.0, 1.0, 0.5, 2e9, 123456.789, -14300.0}) {
        for (const double k : {1.0, 0.5, 0.97, 1.03, 2.0, 1e-3, 100.0, 1.0 + 1e-15}) {
            for (const double r : {0.07, 0.0, -0.07, 30.0, -30.0, 1e300, -1e300, 1e-300}) {
                for (const double T : {0.0, 1.0 / 365, 30.0 / 365, 0.25, 1.25, 1e-300, 40.0}) {
                    for (const double sigma :
                         {0.3, 0.0, -0.0, -0.3, 1e-300, 5e-324, 1e300, 1.7e308, 0.05, 3.0, inf}) {
                        inputs.push_back({F, F * k, r, T, sigma});
                    }
                }
            }
        }
    }
    return inputs;
}

TEST(Black, HeldToTheBitAgainstThePlainSteps) {
    using test::sameBits;
    for (const BlackInput& in : blackInputTable()) {
        const BlackConstants constants = blackConstants(in.r, in.T, in.sigma);
        const CallPutPrices both = blackCallPut(in.F, in.K, in.r, in.T, in.sigma);
        for (const int isCall : {1, 0}) {
            const double plain = test::plain::blackPrice(in.F, in.K, in.r, in.T, in.sigma, isCall);
            const auto at = ::testing::Message() << in.F << ' ' << in.K << ' ' << in.r << ' '
                                                 << in.T << ' ' << in.sigma << ' ' << isCall;
            EXPECT_TRUE(sameBits(blackPrice(in.F, in.K, in.r, in.T, in.sigma, isCall), plain))
                << at;
            EXPECT_TRUE(sameBits(blackPrice(constants, in.F, in.K, isCall), plain)) << at;
            EXPECT_TRUE(sameBits(isCall != 0 ? both.call : both.put, plain)) << at;

            GreekSet expected{1, 2, 3, 4, 5, 6};
            GreekSet actual = expected;
            const bool ok =
                test::plain::blackGreeks(in.F, in.K, in.r, in.T, in.sigma, isCall, expected);
            ASSERT_EQ(blackGreeks(in.F, in.K, in.r, in.T, in.sigma, isCall, actual), ok) << at;
            EXPECT_TRUE(sameBits(actual.price, expected.price)) << at;
            EXPECT_TRUE(sameBits(actual.delta, expected.delta)) << at;
            EXPECT_TRUE(sameBits(actual.gamma, expected.gamma)) << at;
            EXPECT_TRUE(sameBits(actual.theta, expected.theta)) << at;
            EXPECT_TRUE(sameBits(actual.vega, expected.vega)) << at;
            EXPECT_TRUE(sameBits(actual.rho, expected.rho)) << at;
        }
    }
}

}  // namespace
}  // namespace velmora

#include "pricing/black.h"

#include <cmath>

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace velmora

#include "position/greeks.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <random>
#include <sstream>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "position/dates.h"
#include "pricing/american_cases.h"
#include "pricing/binomial.h"
#include "pricing/black.h"
#include "pricing/day_count.h"
#include "pricing/normal.h"
#include "pricing/pricing_model.h"
#include "support/on_all_cores.h"
#include "support/position_builders.h"
#include "support/same_bits.h"

namespace velmora {
namespace {

using test::call;
using test::future;
using test::put;

// Legs on three expiries with prices apart, a future among them, every entry given (so that the
// rate and the shift move the values alone).
Position mixedPosition(CurveRule rule) {
    Position p = test::positionOf({call(0, 14000, -2, 700.0), put(0, 13500.5, 1, 300.0),
                                   call(1, 15000, 3, 900.0), put(2, 14000, -1, 800.0),
                                   future(1, 2, 14500.0), call(2, 16000, 1, 600.0)});
    p.market.expiries[1].futuresPrice = 14650.0;
    p.market.expiries[2].futuresPrice = 14100.0;
    p.market.expiries[2].volatility = 0.22;
    p.legs[2].volatility = 0.35;
    p.curveRule = rule;
    return p;
}

double profitWith(const Position& p, const Scenario& s, const SYSTEMTIME& d, double x) {
    const PositionEngine engine = test::engineOf(p, s);
    return engine.profitPoints(*engine.termsAt(d), x);
}

// Central differences of the profit against the front futures price x (delta, gamma), the
// volatility shift (vega) and the rate (rho), per percentage point as the greeks are; through
// F_i(x) every leg's greeks count times dF_i/dx (squared for gamma). Today, a day between and
// the front expiry, where the front legs count their intrinsic slopes. Under Black's model and
// the binomial one, whose greeks come from the value curves that the profit does: they are the
// slopes of the chart a trader sees, to the same tolerances.
TEST(PositionGreeks, AgreeWithFiniteDifferencesOfTheProfit) {
    const SYSTEMTIME dates[] = {test::positionNow(), test::dateTime(2006, 5, 1),
                                test::expiryDate(0)};
    for (const PricingModel model : {PricingModel::black, PricingModel::binomial}) {
        for (const CurveRule rule : {CurveRule::ratio, CurveRule::spread}) {
            Position p = mixedPosition(rule);
            p.model = model;
            const PositionEngine engine = test::engineOf(p);
            for (const SYSTEMTIME& d : dates) {
                for (const double x : {12800.0, 14290.0, 15700.0}) {
                    SCOPED_TRACE(testing::Message() << "model " << static_cast<int>(model)
                                                    << " rule " << static_cast<int>(rule) << " day "
                                                    << d.day << "." << d.month << " x " << x);
                    const DateTerms terms = *engine.termsAt(d);
                    const PositionGreeks g = positionGreeks(engine, terms, x);
                    const double h = x * 1e-3;
                    const auto at = [&](double price) { return engine.profitPoints(terms, price); };
                    const double delta = (at(x + h) - at(x - h)) / (2 * h);
                    const double gamma = (at(x + h) - 2 * at(x) + at(x - h)) / (h * h);
                    const double vega = (profitWith(p, Scenario{1e-4}, d, x) -
                                         profitWith(p, Scenario{-1e-4}, d, x)) /
                                        2e-4 * 0.01;
                    Position up = p;
                    Position down = p;
                    up.market.rate += 1e-4;
                    down.market.rate -= 1e-4;
                    const double rho =
                        (profitWith(up, {}, d, x) - profitWith(down, {}, d, x)) / 2e-4 * 0.01;
                    // The scale of each greek: the sum of its legs' sizes.
                    double gammaScale = 0.0;
                    double vegaScale = 0.0;
                    for (std::size_t i = 0; i < p.legs.size(); ++i) {
                        const LegValuation leg = valueLeg(engine, terms, i, x);
                        const double slope = engine.priceSlope(engine.legs()[i].expiry);
                        gammaScale +=
                            std::fabs(p.legs[i].quantity * leg.greeks.gamma) * slope * slope;
                        vegaScale += std::fabs(p.legs[i].quantity * leg.greeks.vega);
                    }
                    EXPECT_NEAR(g.delta, delta, 2e-3);
                    EXPECT_NEAR(g.gamma, gamma, 2e-3 * gammaScale + 1e-9);
                    EXPECT_NEAR(g.vega, vega, 2e-3 * vegaScale + 1e-6);
                    EXPECT_NEAR(g.rho, rho, 1e-5 * x);
                    EXPECT_EQ(g.value, [&] {
                        double sum = 0.0;
                        for (std::size_t i = 0; i < p.legs.size(); ++i) {
                            if (p.legs[i].kind != LegKind::future) {
                                sum =
                                    p.legs[i].quantity * valueLeg(engine, terms, i, x).value + sum;
                            }
                        }
                        return sum;
                    }());
                }
            }
        }
    }
}

// A future's delta is its quantity against its own price, times dF_i/dx against the front
// price; it has no other greek. An expired option's delta is the slope of its intrinsic value,
// at the strike half of it: +1/2 for a call, -1/2 for a put.
TEST(PositionGreeks, FuturesCountTheirQuantityAndExpiredOptionsTheirSlope) {
    Position p = test::positionOf({future(2, -3), call(0, 14000, 2, 500.0), put(0, 15000, 1)});
    p.market.expiries[2].futuresPrice = 15730.0;
    const PositionEngine engine = test::engineOf(p);
    const DateTerms terms = *engine.termsAt(test::expiryDate(0));
    const LegValuation fut = valueLeg(engine, terms, 0, 14000.0);
    EXPECT_DOUBLE_EQ(fut.greeks.price, 15400.0);
    EXPECT_EQ(fut.greeks, (GreekSet{fut.greeks.price, 1.0, 0.0, 0.0, 0.0, 0.0}));
    EXPECT_NEAR(fut.profit, -3 * (15400.0 - 15730.0), 1e-9);
    EXPECT_EQ(valueLeg(engine, terms, 1, 14000.0).greeks.delta, 0.5);
    EXPECT_EQ(valueLeg(engine, terms, 1, 14000.5).greeks.delta, 1.0);
    EXPECT_EQ(valueLeg(engine, terms, 2, 14000.0).greeks.delta, -1.0);
    EXPECT_EQ(valueLeg(engine, terms, 2, 15000.0).greeks.delta, -0.5);
    EXPECT_EQ(valueLeg(engine, terms, 2, 15000.5).greeks.delta, 0.0);
    const PositionGreeks g = positionGreeks(engine, terms, 14000.0);
    EXPECT_DOUBLE_EQ(g.delta, -3 * 1.1 + 2 * 0.5 - 1);
    EXPECT_EQ(g.gamma, 0.0);
    EXPECT_EQ(g.vega, 0.0);
}

// Theta is the change of the position's money when one calendar day passes at the same futures
// prices, under every model: the profit a day later less the profit on the day, the day before
// an expiry included (the front legs then go to their intrinsic values). Delta and gamma are in
// contracts whatever the multiplier, theta, vega and rho in money; the legs' shares add up to
// the position's.
TEST(PositionGreeks, ThetaIsOneCalendarDaysChangeOfMoneyUnderEveryModel) {
    const SYSTEMTIME dates[] = {test::positionNow(), test::dateTime(2006, 5, 1),
                                *daysLater(test::expiryDate(0), -1)};
    for (const PricingModel model :
         {PricingModel::black, PricingModel::whaley, PricingModel::binomial}) {
        Position p = mixedPosition(CurveRule::ratio);
        p.model = model;
        Position inMoney = p;
        inMoney.market.multiplier = 10.0;
        const PositionEngine points = test::engineOf(p);
        const PositionEngine engine = test::engineOf(inMoney);
        for (const SYSTEMTIME& d : dates) {
            for (const double x : {12800.0, 14290.0}) {
                SCOPED_TRACE(testing::Message() << "model " << static_cast<int>(model) << " day "
                                                << d.day << "." << d.month << " x " << x);
                const DateTerms terms = *engine.termsAt(d);
                const DateTerms next = *engine.termsAt(*daysLater(d, 1));
                const PositionGreeks g = positionGreeks(engine, terms, x);
                double size = 0.0;
                PositionGreeks sum;
                for (std::size_t i = 0; i < p.legs.size(); ++i) {
                    const LegValuation leg = valueLeg(engine, terms, i, x);
                    size += std::fabs(p.legs[i].quantity * leg.value) * 10.0;
                    sum.delta = leg.share.delta + sum.delta;
                    sum.theta = leg.share.theta + sum.theta;
                    sum.vega = leg.share.vega + sum.vega;
                }
                EXPECT_NEAR(g.theta, engine.profit(next, x) - engine.profit(terms, x),
                            1e-12 * size);
                EXPECT_EQ(g.delta, sum.delta);
                EXPECT_EQ(g.theta, sum.theta);
                EXPECT_EQ(g.vega, sum.vega);
                const PositionGreeks one = positionGreeks(points, *points.termsAt(d), x);
                EXPECT_EQ(g.delta, one.delta);
                EXPECT_EQ(g.gamma, one.gamma);
                EXPECT_EQ(g.value, one.value);
                for (const auto& [money, unit] :
                     {std::pair{g.theta, one.theta}, std::pair{g.vega, one.vega},
                      std::pair{g.rho, one.rho}}) {
                    EXPECT_NEAR(money, unit * 10.0, 1e-12 * size);
                }
            }
        }
    }
}

// One bought call three months out, as a trader checks it by hand: Black's theta is a day's worth
// of -dV/dT (-r c + D F n(d1) sigma / (2 sqrt T), a calendar day being 1/365 of the year the legs
// count; the day's own curvature adds 0.3 %), negative; the American models, whose early
// exercise is worth little out of the money, come within about 1 % of it. (The sheet's theta,
// Black's time term per trading day, reads 7.94 here: a quarter more per year, and 365/252 more
// per day.)
TEST(PositionGreeks, ThetaOfABoughtCallIsADaysDecayUnderEachModel) {
    const double F = 14300.0;
    const double K = 15000.0;
    const double r = 0.07;
    const double sigma = 0.3;
    const Position black = test::positionOf({call(0, K, 1, 500.0)});
    const PositionEngine engine = test::engineOf(black);
    const DateTerms terms = *engine.termsAt(test::positionNow());
    const double T = terms.legs[0].years;
    const double d1 = (std::log(F / K) + sigma * sigma * T / 2) / (sigma * std::sqrt(T));
    const double D = std::exp(-r * T);
    const double c = blackPrice(F, K, r, T, sigma, 1);
    const double dVdT = -r * c + D * F * normalPdf(d1) * sigma / (2 * std::sqrt(T));
    const double theta = positionGreeks(engine, terms, F).theta;
    EXPECT_LT(theta, 0.0);
    EXPECT_NEAR(theta, -dVdT * kYearsPerDay, 5e-3 * dVdT * kYearsPerDay);
    for (const PricingModel model : {PricingModel::whaley, PricingModel::binomial}) {
        Position american = black;
        american.model = model;
        const PositionEngine e = test::engineOf(american);
        EXPECT_NEAR(positionGreeks(e, *e.termsAt(test::positionNow()), F).theta, theta,
                    1.5e-2 * std::fabs(theta))
            << static_cast<int>(model);
    }
}

// The implied volatility of each entry price, at its own expiry's futures price and years.
TEST(PositionGreeks, EntryImpliedVolatility) {
    const double T = 182 * kYearsPerDay;
    Position p =
        test::positionOf({call(1, 15000, 1, blackPrice(14650.0, 15000.0, 0.07, T, 0.27, 1)),
                          future(0, 1), put(1, 15000, 1, 1.0e9)});
    p.market.expiries[1].futuresPrice = 14650.0;
    const PositionEngine engine = test::engineOf(p);
    EXPECT_NEAR(*entryImpliedVolatility(engine, 0), 0.27, 1e-9);
    EXPECT_FALSE(entryImpliedVolatility(engine, 1));
    EXPECT_FALSE(entryImpliedVolatility(engine, 2));  // above any price the model can give
}

// Under an American model the entry is solved with that model: a leg entered at the model's value
// (no entry given) has its own volatility back, which Black's solver would not give (the American
// premium reads as more volatility). The binomial model's entry is the leg's value on its curve,
// as every value of the position (its profit now at the market is 0), solved on the model itself:
// the volatility back to the curve's agreement with the model over the leg's vega.
TEST(PositionGreeks, EntryImpliedVolatilityUnderTheAmericanModels) {
    for (const PricingModel model : {PricingModel::whaley, PricingModel::binomial}) {
        Position p = test::positionOf({put(1, 16000, -1), call(2, 15000, 2)});
        p.market.expiries[2].volatility = 0.25;
        p.model = model;
        const PositionEngine engine = test::engineOf(p);
        const double tolerance = model == PricingModel::binomial ? 2e-6 : 1e-8;
        EXPECT_NEAR(*entryImpliedVolatility(engine, 0), 0.3, tolerance);
        EXPECT_NEAR(*entryImpliedVolatility(engine, 1), 0.25, tolerance);
        Position black = p;
        black.model = PricingModel::black;
        black.legs[0].entry = engine.legs()[0].entry;
        EXPECT_GT(*entryImpliedVolatility(test::engineOf(black), 0), 0.3 + 1e-3);
    }
}

// The largest of some differences, and the one that 99 % of them stay within.
struct Spread {
    std::vector<double> seen;
    void add(double d) { seen.push_back(d); }
    double largest() const { return *std::max_element(seen.begin(), seen.end()); }
    double ninetyNinth() const {
        std::vector<double> sorted = seen;
        std::sort(sorted.begin(), sorted.end());
        return sorted[sorted.size() * 99 / 100];
    }
    std::string text() const {
        std::ostringstream out;
        out << std::scientific << std::setprecision(2) << largest() << " (99 %: " << ninetyNinth()
            << ")";
        return out.str();
    }
};

// Under the binomial model the legs' greeks come from their value curves, at a fraction of the
// model's cost, and agree with the model's own greeks (binomialGreeks) as closely as the model's
// own error against a near-exact American value allows (american_vs_quantlib_test.cpp, where
// the model errs by up to 1.34e-3 in delta, 0.118 in gamma, 1.28e-2 in vega and 8.8e-3 in rho,
// 99 % of its errors within 2.7e-4, 1.4e-2, 2.5e-3 and 2.0e-3, in the units below, and the
// curve's greeks are as near): each within twice the model's largest error, as two estimates each
// that near the exact value are of each other; 99 % of them within the model's own 99th
// percentile. Over random markets (rate 1e-3 to 0.2, volatilities 0.05 to 1.2, every expiry its
// own), a date from now to 80 days on and strikes within three total volatilities of the
// futures price, each leg worth more than 1e-3 of its strike, in the model's units per unit:
// delta, gamma against F sigma sqrt(T), vega against F sqrt(T)/100 and rho against
// T (F + K)/100. They differ most next to the trees' exercise boundaries, where an exercised
// lattice's slopes turn from the payoff's within a few lattice steps and the trees' values in
// sigma and r are chains of kinks.
TEST(PositionGreeks, BinomialGreeksAgreeWithTheModelsOwnOverARandomTable) {
    std::mt19937_64 random(20060314);
    struct Row {
        test::Option o;
        GreekSet curve;
        GreekSet model;
    };
    std::vector<Row> rows;
    for (int market = 0; market < 16; ++market) {
        Position p = test::positionOf({});
        p.model = PricingModel::binomial;
        p.market.rate = std::exp(std::log(1e-3) + test::uniform(random) * std::log(200.0));
        for (ExpiryMarket& e : p.market.expiries) {
            e.volatility = std::exp(std::log(0.05) + test::uniform(random) * std::log(24.0));
        }
        const SYSTEMTIME date =
            *daysLater(test::positionNow(), static_cast<std::int64_t>(test::uniform(random) * 80));
        for (int k = 0; k < 70; ++k) {
            const auto e = static_cast<std::size_t>(k % 5);
            const double T =
                static_cast<double>(daysBetween(test::expiryDate(e), date)) * kYearsPerDay;
            const double v = p.market.expiries[e].volatility * std::sqrt(T);
            const double K = std::round(14300.0 * std::exp((test::uniform(random) - 0.5) * 6 * v));
            p.legs.push_back(k % 2 == 0 ? test::call(e, K, 1, 1.0) : test::put(e, K, 1, 1.0));
        }
        const PositionEngine engine = test::engineOf(p);
        const DateTerms terms = *engine.termsAt(date);
        const GreekTerms greeks = greekTerms(engine, terms);
        for (std::size_t i = 0; i < p.legs.size(); ++i) {
            const ResolvedLeg& leg = engine.legs()[i];
            const LegValuation valued = valueLeg(engine, terms, greeks, i, 14300.0);
            rows.push_back({{14300.0, leg.strike, engine.rate(), terms.legs[i].years,
                             leg.volatility, leg.isCall},
                            valued.greeks,
                            {}});
        }
    }
    test::onAllCores(rows.size(), [&](std::size_t i) {
        const test::Option& o = rows[i].o;
        binomialGreeks(o.F, o.K, o.r, o.T, o.sigma, o.isCall, rows[i].model);
    });
    Spread delta, gamma, vega, rho;
    for (const Row& row : rows) {
        const test::Option& o = row.o;
        if (!(row.model.price > 1e-3 * o.K)) {
            continue;
        }
        SCOPED_TRACE(testing::Message() << o);
        const double v = o.sigma * std::sqrt(o.T);
        delta.add(std::fabs(row.curve.delta - row.model.delta));
        gamma.add(std::fabs(row.curve.gamma - row.model.gamma) * o.F * v);
        vega.add(std::fabs(row.curve.vega - row.model.vega) / (o.F * std::sqrt(o.T) / 100));
        rho.add(std::fabs(row.curve.rho - row.model.rho) / (o.T * (o.F + o.K) / 100));
        EXPECT_LE(delta.seen.back(), 2.7e-3);
        EXPECT_LE(gamma.seen.back(), 0.24);
        EXPECT_LE(vega.seen.back(), 2.6e-2);
        EXPECT_LE(rho.seen.back(), 1.8e-2);
    }
    RecordProperty("legs compared", static_cast<int>(delta.seen.size()));
    RecordProperty("delta", delta.text());
    RecordProperty("gamma, of F sigma sqrt(T)", gamma.text());
    RecordProperty("vega, of F sqrt(T)/100", vega.text());
    RecordProperty("rho, of T (F + K)/100", rho.text());
    EXPECT_GT(delta.seen.size(), 900U);
    EXPECT_LE(delta.ninetyNinth(), 2.7e-4);
    EXPECT_LE(gamma.ninetyNinth(), 1.4e-2);
    EXPECT_LE(vega.ninetyNinth(), 2.5e-3);
    EXPECT_LE(rho.ninetyNinth(), 2.0e-3);
}

// Black's and Whaley's greeks are the models' own, to the bit, rho wanted or not; under the
// binomial model a caller that wants no rho gets NaN for it and the other greeks unchanged.
TEST(PositionGreeks, OnlyTheBinomialModelsRhoIsLeftOut) {
    for (const PricingModel model :
         {PricingModel::black, PricingModel::whaley, PricingModel::binomial}) {
        Position p = mixedPosition(CurveRule::ratio);
        p.model = model;
        const PositionEngine engine = test::engineOf(p);
        const DateTerms terms = *engine.termsAt(test::dateTime(2006, 5, 1));
        const PositionGreeks with = positionGreeks(engine, terms, 14290.0);
        const PositionGreeks without = positionGreeks(engine, terms, 14290.0, WithRho::no);
        SCOPED_TRACE(static_cast<int>(model));
        for (const auto& [a, b] :
             {std::pair{with.delta, without.delta}, std::pair{with.gamma, without.gamma},
              std::pair{with.theta, without.theta}, std::pair{with.vega, without.vega}}) {
            EXPECT_TRUE(test::sameBits(a, b));
        }
        EXPECT_EQ(std::isnan(without.rho), model == PricingModel::binomial);
        if (model == PricingModel::binomial) {
            continue;
        }
        EXPECT_TRUE(test::sameBits(with.rho, without.rho));
        for (std::size_t i = 0; i < p.legs.size(); ++i) {
            const ResolvedLeg& leg = engine.legs()[i];
            if (leg.kind == LegKind::future) {
                continue;
            }
            const double F = engine.futuresPriceAt(leg.expiry, 14290.0);
            GreekSet own;
            ASSERT_TRUE(modelGreeks(model, F, leg.strike, engine.rate(), terms.legs[i].years,
                                    leg.volatility, leg.isCall, own));
            const GreekSet g = valueLeg(engine, terms, i, 14290.0).greeks;
            EXPECT_TRUE(test::sameBits(g.delta, own.delta)) << i;
            EXPECT_TRUE(test::sameBits(g.gamma, own.gamma)) << i;
            EXPECT_TRUE(test::sameBits(g.vega, own.vega)) << i;
            EXPECT_TRUE(test::sameBits(g.rho, own.rho)) << i;
        }
    }
}

}  // namespace
}  // namespace velmora

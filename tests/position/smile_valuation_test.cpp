// Option legs on their expiry's smile: each strike at its own volatility, a leg's own volatility
// over it, the shift on every point; sticky strike and sticky moneyness as the price moves; the
// engine's fast paths the bits of the model's plain price at the smile's volatility; the greeks'
// rule and the smile's slope in delta under sticky moneyness.
#include <cmath>
#include <functional>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "market/svi.h"
#include "position/binomial_curves.h"
#include "position/fair_entry.h"
#include "position/greeks.h"
#include "position/leg_volatility.h"
#include "pricing/day_count.h"
#include "pricing/pricing_model.h"
#include "support/position_builders.h"
#include "support/same_bits.h"

namespace velmora {
namespace {

using test::sameBits;

constexpr double kSmileYears = 0.25;
const SviParams kSvi{0.01, 0.04, -0.5, 0.02, 0.1};

// The test market (every expiry at 14300 and 0.3) with a skewed SVI smile on its first expiry and
// a points smile on its second; the third has none.
Position smiled(std::vector<PositionLeg> legs, StickyRule sticky = StickyRule::strike) {
    Position p = test::positionOf(std::move(legs));
    p.market.expiries[0].smile = Smile::ofSvi(kSvi, kSmileYears);
    p.market.expiries[1].futuresPrice = 14500.0;
    p.market.expiries[1].smile =
        Smile::ofPoints({-0.2, -0.05, 0.0, 0.1}, {0.05, 0.03, 0.028, 0.035}, 0.5);
    p.sticky = sticky;
    return p;
}

// sigma(K) = sqrt(w(ln(K / F)) / T) of the SVI smile, from its raw form.
double sviVolatility(double K, double F) {
    const double k = std::log(K / F);
    const double d = k - kSvi.m;
    const double w = kSvi.a + kSvi.b * (kSvi.rho * d + std::sqrt(d * d + kSvi.s * kSvi.s));
    return std::sqrt(w / kSmileYears);
}

TEST(SmileValuation, EachStrikeTakesItsSmilesVolatilityUnlessItHasItsOwn) {
    PositionLeg own = test::put(0, 13000.0, 1, 100.0);
    own.volatility = 0.45;
    struct Case {
        PositionLeg leg;
        double shift;
        double volatility;
        const char* why;
    };
    const Case cases[] = {
        {test::put(0, 13000.0, 1, 100.0), 0.0, sviVolatility(13000.0, 14300.0), "put's wing"},
        {test::call(0, 15500.0, -1, 50.0), 0.0, sviVolatility(15500.0, 14300.0), "call's wing"},
        {test::call(0, 15500.0, -1, 50.0), 0.05, sviVolatility(15500.0, 14300.0) + 0.05,
         "the shift added to the strike's"},
        {test::call(0, 15500.0, -1, 50.0), -5.0, 0.0, "never below 0"},
        {own, 0.02, 0.47, "its own, shifted"},
        {test::call(1, 14500.0, 1, 50.0), 0.0, std::sqrt(0.028 / 0.5), "a points smile's knot"},
        {test::call(1, 30000.0, 1, 5.0), 0.0, std::sqrt(0.035 / 0.5), "flat beyond the points"},
        {test::call(2, 13000.0, 1, 50.0), 0.0, 0.3, "an expiry without a smile"},
    };
    for (const Case& c : cases) {
        const PositionEngine engine = test::engineOf(smiled({c.leg}), Scenario{c.shift});
        EXPECT_NEAR(engine.legs()[0].volatility, c.volatility, 1e-15) << c.why;
        EXPECT_FALSE(engine.legs()[0].followsPrice) << c.why;
    }
    // A leg without an entry enters at the model's value at its strike's volatility, as the
    // window's new leg does.
    const Position entered = smiled({test::put(0, 13000.0, 1)});
    const PositionEngine engine = test::engineOf(entered);
    EXPECT_TRUE(sameBits(*fairEntry(entered, entered.legs[0]), engine.legs()[0].entry));
    EXPECT_TRUE(sameBits(engine.legs()[0].entry,
                         modelPrice(PricingModel::black, 14300.0, 13000.0, 0.07, 90 * kYearsPerDay,
                                    engine.legs()[0].volatility, 0)));
}

// Under sticky strike a strike keeps its volatility wherever the price goes; under sticky
// moneyness it takes the smile's at ln(K / F_i(x)), so that a put's volatility rises as the price
// falls towards it on a skew. Both are the market's at the market's price.
TEST(SmileValuation, StickyStrikeKeepsEachStrikesVolatilityStickyMoneynessMovesTheSmile) {
    const std::vector<PositionLeg> legs = {test::put(0, 13500.0, 1, 100.0),
                                           test::call(1, 15000.0, -1, 100.0)};
    const PositionEngine strike = test::engineOf(smiled(legs, StickyRule::strike));
    const PositionEngine moneyness = test::engineOf(smiled(legs, StickyRule::moneyness));
    const DateTerms terms = *strike.termsAt(test::positionNow());
    for (const double x : {12000.0, 14300.0, 16000.0}) {
        for (std::size_t i = 0; i < legs.size(); ++i) {
            const double F = strike.futuresPriceAt(strike.legs()[i].expiry, x);
            EXPECT_EQ(strike.volatilityAt(i, F), strike.legs()[i].volatility) << x;
            const double moved =
                strike.expiry(strike.legs()[i].expiry).smile->volatilityAt(legs[i].strike, F);
            EXPECT_EQ(moneyness.volatilityAt(i, F), moved) << x;
            const double sigma = i == 0 ? sviVolatility(legs[i].strike, F) : moved;
            EXPECT_NEAR(moneyness.volatilityAt(i, F), sigma, 1e-15);
            const int isCall = legs[i].kind == LegKind::call ? 1 : 0;
            EXPECT_TRUE(sameBits(moneyness.optionValue(i, terms.legs[i], F),
                                 modelPrice(PricingModel::black, F, legs[i].strike, 0.07,
                                            terms.legs[i].years, moved, isCall)));
            EXPECT_TRUE(
                sameBits(strike.optionValue(i, terms.legs[i], F),
                         modelPrice(PricingModel::black, F, legs[i].strike, 0.07,
                                    terms.legs[i].years, strike.legs()[i].volatility, isCall)));
        }
    }
    EXPECT_LT(moneyness.volatilityAt(0, 12000.0), moneyness.volatilityAt(0, 14300.0))
        << "on a skew falling in k the put's volatility falls as the price nears its strike";
    EXPECT_TRUE(
        sameBits(moneyness.profitPoints(terms, 14300.0), strike.profitPoints(terms, 14300.0)))
        << "the same at the market's price";
    EXPECT_NE(moneyness.profitPoints(terms, 12000.0), strike.profitPoints(terms, 12000.0));
}

// Where no leg takes its volatility from a smile, neither the rule nor the smiles change a bit.
TEST(SmileValuation, WithoutALegOnASmileTheRuleAndTheSmilesChangeNothing) {
    PositionLeg own = test::put(0, 13500.0, -2, 100.0);
    own.volatility = 0.35;
    const std::vector<PositionLeg> legs = {own, test::call(2, 15000.0, 1), test::future(0, 1)};
    for (const PricingModel model : {PricingModel::black, PricingModel::whaley}) {
        for (const StickyRule rule : {StickyRule::strike, StickyRule::moneyness}) {
            Position p = smiled(legs, rule);
            p.model = model;
            Position q = p;
            q.sticky = StickyRule::strike;
            for (ExpiryMarket& expiry : q.market.expiries) {
                expiry.smile.reset();
            }
            const PositionEngine a = test::engineOf(p, Scenario{0.01});
            const PositionEngine b = test::engineOf(q, Scenario{0.01});
            const DateTerms at = *a.termsAt(test::dateTime(2006, 5, 1));
            for (double x = 9000.0; x < 20000.0; x += 777.0) {
                ASSERT_TRUE(sameBits(a.profitPoints(at, x), b.profitPoints(at, x))) << x;
                const PositionGreeks g = positionGreeks(a, at, x);
                const PositionGreeks h = positionGreeks(b, at, x);
                ASSERT_TRUE(sameBits(g.delta, h.delta) && sameBits(g.gamma, h.gamma) &&
                            sameBits(g.theta, h.theta) && sameBits(g.vega, h.vega));
            }
            EXPECT_FALSE(greeksRule(a)) << "nothing on a smile";
        }
    }
}

// A random smile of either kind, skewed or not.
Smile randomSmile(std::mt19937_64& random) {
    std::uniform_real_distribution<double> u(0.0, 1.0);
    const double years = 0.05 + 2.0 * u(random);
    if (u(random) < 0.5) {
        return Smile::ofSvi({0.002 + 0.05 * u(random), 0.2 * u(random), -0.9 + 1.8 * u(random),
                             -0.2 + 0.4 * u(random), 0.02 + 0.3 * u(random)},
                            years);
    }
    std::vector<double> k;
    std::vector<double> w;
    for (double at = -0.6 + 0.2 * u(random); at < 0.6; at += 0.02 + 0.2 * u(random)) {
        k.push_back(at);
        w.push_back(years * std::pow(0.1 + 0.6 * u(random), 2.0));
    }
    return Smile::ofPoints(k, w, years);
}

// Random positions of legs on smiles, of their own volatilities and on expiries without one,
// under every rule, curve rule, style, shift and date: every option leg's value through the
// engine's fast paths (Black's terms of the date, Whaley's terms, the tree's curves) is the
// plain path's to the bit, the model's price at the volatility the rule gives (the tree's curve of
// that volatility), and the profit the plain sum of them.
TEST(SmileValuation, TheFastPathsGiveThePlainPathsBitsOverARandomTable) {
    std::mt19937_64 random(2027);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    int compared = 0;
    for (int run = 0; run < 400; ++run) {
        Position p = test::emptyPosition();
        for (ExpiryMarket& expiry : p.market.expiries) {
            expiry.futuresPrice = 14300.0 * (0.8 + 0.4 * u(random));
            expiry.volatility = 0.1 + 0.5 * u(random);
            if (pick(4) != 0) {
                expiry.smile = randomSmile(random);
            }
        }
        p.sticky = static_cast<StickyRule>(pick(2));
        p.curveRule = static_cast<CurveRule>(pick(2));
        p.market.style = static_cast<OptionStyle>(pick(2));
        // The tree's curves cost some 25 ms each: a few runs, under sticky strike.
        p.model = run % 40 == 0 ? PricingModel::binomial : static_cast<PricingModel>(pick(2));
        if (p.model == PricingModel::binomial) {
            p.sticky = StickyRule::strike;
        }
        for (int l = 0, n = 1 + pick(p.model == PricingModel::binomial ? 3 : 8); l < n; ++l) {
            const std::size_t e = static_cast<std::size_t>(pick(5));
            const double K = p.market.expiries[e].futuresPrice * std::exp(-0.5 + u(random));
            PositionLeg leg = pick(8) == 0   ? test::future(e, 1 - 2 * pick(2), 14000.0)
                              : pick(2) == 0 ? test::call(e, K, 1 + pick(3), 100.0)
                                             : test::put(e, K, -1 - pick(3), 100.0);
            if (leg.kind != LegKind::future && pick(5) == 0) {
                leg.volatility = 0.05 + 0.5 * u(random);
            }
            p.legs.push_back(leg);
        }
        const Scenario scenario{pick(3) == 0 ? -0.4 + 0.6 * u(random) : 0.0};
        const PositionEngine engine = test::engineOf(p, scenario);
        const DateTerms terms =
            *engine.termsAt(pick(2) == 0 ? test::positionNow() : test::dateTime(2006, 5, 20));
        const PricingModel model = engine.valuationModel();
        const double r = engine.valuationRate();
        for (int k = 0; k < (model == PricingModel::binomial ? 20 : 60); ++k) {
            const double x = engine.frontPrice() * std::exp(-1.0 + 2.0 * u(random));
            if (!engine.inRange(x)) {
                continue;
            }
            double sum = 0.0;
            for (std::size_t i = 0; i < p.legs.size(); ++i) {
                const ResolvedLeg& leg = engine.legs()[i];
                if (leg.kind == LegKind::future) {
                    continue;
                }
                const ExpiryMarket& expiry = p.market.expiries[leg.expiry];
                const double F = engine.futuresPriceAt(leg.expiry, x);
                const bool moves = p.sticky == StickyRule::moneyness && !p.legs[i].volatility &&
                                   expiry.smile.has_value();
                const double at = moves ? expiry.smile->volatilityAt(leg.strike, F)
                                        : legVolatility(expiry, p.legs[i]);
                const double sigma = std::max(at + scenario.volatilityShift, 0.0);
                const LegAtDate& date = terms.legs[i];
                double plain = intrinsicValue(leg.isCall, leg.strike, F);
                if (date.alive && model == PricingModel::binomial &&
                    binomialCurveFits(r, date.years, sigma)) {
                    const CurveTerms t{r, date.years, sigma};
                    plain = binomialCurves({&t, 1})[0]->value(F, leg.strike, leg.isCall);
                } else if (date.alive) {
                    plain = modelPrice(model, F, leg.strike, r, date.years, sigma, leg.isCall);
                    plain = model == PricingModel::black && plain < 0.0 ? 0.0 : plain;
                }
                ASSERT_TRUE(sameBits(engine.optionValue(i, date, F), plain))
                    << "run " << run << " leg " << i << " x " << x;
                sum = leg.quantity * plain + sum;
                ++compared;
            }
            double profit = sum - engine.premium();
            for (const ResolvedLeg& leg : engine.legs()) {
                if (leg.kind == LegKind::future) {
                    profit =
                        profit + leg.quantity * (engine.futuresPriceAt(leg.expiry, x) - leg.entry);
                }
            }
            ASSERT_TRUE(sameBits(engine.profitPoints(terms, x), profit)) << "run " << run;
        }
    }
    EXPECT_GT(compared, 20000);
}

// Under sticky moneyness delta is the whole slope of the value in the price, the smile's slope
// with it (a central difference of the engine's own values), and the greeks say so; under sticky
// strike it is the model's delta at the strike's volatility, and the greeks say that. The slopes
// differ by some 1e-2 contracts; the models' deltas meet the differences of their prices within
// some 1e-5 (the normal's approximation in the prices).
TEST(SmileValuation, StickyMoneynessDeltaIsTheValuesWholeSlopeAndTheGreeksNameTheirRule) {
    const std::vector<PositionLeg> legs = {test::put(0, 13500.0, 2, 100.0),
                                           test::call(1, 15200.0, -1, 100.0), test::future(0, -1)};
    for (const PricingModel model : {PricingModel::black, PricingModel::whaley}) {
        Position p = smiled(legs, StickyRule::moneyness);
        p.model = model;
        const PositionEngine moneyness = test::engineOf(p);
        p.sticky = StickyRule::strike;
        const PositionEngine strike = test::engineOf(p);
        const DateTerms terms = *moneyness.termsAt(test::dateTime(2006, 4, 20));
        for (const double x : {12500.0, 13500.0, 14300.0, 15500.0}) {
            const double h = x * 1e-5;
            const double slope =
                (moneyness.profitPoints(terms, x + h) - moneyness.profitPoints(terms, x - h)) /
                (2.0 * h);
            const PositionGreeks g = positionGreeks(moneyness, terms, x);
            EXPECT_NEAR(g.delta, slope, 3e-5) << x;
            EXPECT_EQ(g.sticky, StickyRule::moneyness);
            const PositionGreeks s = positionGreeks(strike, terms, x);
            const double strikeSlope =
                (strike.profitPoints(terms, x + h) - strike.profitPoints(terms, x - h)) / (2.0 * h);
            EXPECT_NEAR(s.delta, strikeSlope, 3e-5) << x;
            EXPECT_EQ(s.sticky, StickyRule::strike);
            EXPECT_EQ(valueLeg(moneyness, terms, 0, x).share.sticky, StickyRule::moneyness);
            if (x != 14300.0) {
                EXPECT_GT(std::fabs(g.delta - s.delta), 3e-3) << "the smile's slope counts";
            }
        }
        // The slope of the smile's volatility in F, by its central difference.
        const double F = 13000.0;
        const double dF = 1e-3;
        EXPECT_NEAR(
            moneyness.volatilitySlope(0, F),
            (moneyness.volatilityAt(0, F + dF) - moneyness.volatilityAt(0, F - dF)) / (2.0 * dF),
            1e-10);
        EXPECT_EQ(strike.volatilitySlope(0, F), 0.0);
    }
    EXPECT_EQ(stickyRuleText(StickyRule::strike), u"липкий страйк");
    EXPECT_EQ(stickyRuleText(StickyRule::moneyness), u"липкая денежность");
}

}  // namespace
}  // namespace velmora

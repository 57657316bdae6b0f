// The American models held against QuantLib (Debian's 1.29), an independent library: its
// Barone-Adesi and Whaley engine with the dividend yield equal to the rate (cost of carry 0) and
// its Leisen-Reimer binomial engine, on the same inputs. The model instantiated over an exact
// normal must agree with QuantLib wherever QuantLib answers soundly; the product's instance within
// its normal's bound on top.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <ql/exercise.hpp>
#include <ql/instruments/vanillaoption.hpp>
#include <ql/math/comparison.hpp>
#include <ql/math/distributions/normaldistribution.hpp>
#include <ql/pricingengines/blackformula.hpp>
#include <ql/pricingengines/vanilla/baroneadesiwhaleyengine.hpp>
#include <ql/pricingengines/vanilla/binomialengine.hpp>
#include <ql/pricingengines/vanilla/qdfpamericanengine.hpp>
#include <ql/processes/blackscholesprocess.hpp>
#include <ql/quotes/simplequote.hpp>
#include <ql/settings.hpp>
#include <ql/termstructures/volatility/equityfx/blackconstantvol.hpp>
#include <ql/termstructures/yield/flatforward.hpp>
#include <ql/time/calendars/nullcalendar.hpp>
#include <ql/time/daycounters/actual360.hpp>
#include <ql/time/daycounters/actual365fixed.hpp>

#include <gtest/gtest.h>

#include "pricing/american_cases.h"
#include "pricing/binomial.h"
#include "pricing/binomial_curve.h"
#include "pricing/whaley.h"
#include "pricing/whaley_model.h"
#include "support/exact_normal.h"
#include "support/on_all_cores.h"

namespace velmora {
namespace {

namespace ql = QuantLib;
using test::ExactNormal;
using test::Option;

// One market of flat curves: a futures price, a rate that is also the dividend yield (one curve
// for both, so that the carry is exactly 0) and a volatility, on the Actual/365 (Fixed) count or
// on Actual/360. Times are whole days, as QuantLib's dates make them: T = days/365 (or 360).
class Market {
public:
    explicit Market(bool actual360 = false)
        : dayCount_(actual360 ? ql::DayCounter(ql::Actual360())
                              : ql::DayCounter(ql::Actual365Fixed())),
          daysPerYear_(actual360 ? 360.0 : 365.0) {
        ql::Settings::instance().evaluationDate() = today_;
        const ql::Handle<ql::YieldTermStructure> curve(
            ql::ext::make_shared<ql::FlatForward>(today_, ql::Handle<ql::Quote>(rate_), dayCount_));
        const ql::Handle<ql::BlackVolTermStructure> volatility(
            ql::ext::make_shared<ql::BlackConstantVol>(
                today_, ql::NullCalendar(), ql::Handle<ql::Quote>(volatility_), dayCount_));
        process_ = ql::ext::make_shared<ql::BlackScholesMertonProcess>(
            ql::Handle<ql::Quote>(futures_), curve, curve, volatility);
    }

    void set(const Option& o) {
        futures_->setValue(o.F);
        rate_->setValue(o.r);
        volatility_->setValue(o.sigma);
        expiry_ = today_ + static_cast<ql::Integer>(std::lround(o.T * daysPerYear_));
    }

    // QuantLib's discount factor and variance to expiry, as its engines take them.
    double discount() const { return process_->riskFreeRate()->discount(expiry_); }
    double variance(double K) const {
        return process_->blackVolatility()->blackVariance(expiry_, K);
    }

    ql::VanillaOption option(const Option& o, bool american) const {
        const auto payoff = ql::ext::make_shared<ql::PlainVanillaPayoff>(typeOf(o.isCall), o.K);
        ql::ext::shared_ptr<ql::Exercise> exercise;
        if (american) {
            exercise = ql::ext::make_shared<ql::AmericanExercise>(today_, expiry_);
        } else {
            exercise = ql::ext::make_shared<ql::EuropeanExercise>(expiry_);
        }
        return {payoff, exercise};
    }

    double whaley(const Option& o) {
        set(o);
        ql::VanillaOption option = this->option(o, true);
        option.setPricingEngine(
            ql::ext::make_shared<ql::BaroneAdesiWhaleyApproximationEngine>(process_));
        return option.NPV();
    }

    // A near-exact American value: Andersen, Lake and Offengenden's fixed-point iteration for the
    // exercise boundary (QuantLib's QdFpAmericanEngine, its accurate scheme: within 2e-7 of its
    // high-precision one over 400 random options, 25 times faster).
    double american(const Option& o) {
        set(o);
        ql::VanillaOption option = this->option(o, true);
        option.setPricingEngine(ql::ext::make_shared<ql::QdFpAmericanEngine>(
            process_, ql::QdFpAmericanEngine::accurateScheme()));
        return option.NPV();
    }

    // The near-exact value's delta, gamma, vega and rho (per percentage point, as the models'), by
    // central differences of 1e-3 of F, 1e-3 of sigma and 1e-4 in r: the accurate scheme's values
    // are smooth enough for them (its gamma so taken is within 1e-6 F sigma sqrt(T) of the
    // high-precision scheme's).
    GreekSet americanGreeks(const Option& o) {
        const auto at = [&](double F, double r, double sigma) {
            return american({F, o.K, r, o.T, sigma, o.isCall});
        };
        const double hF = 1e-3 * o.F;
        const double hSigma = 1e-3 * o.sigma;
        const double hRate = 1e-4;
        GreekSet g;
        g.price = at(o.F, o.r, o.sigma);
        const double up = at(o.F + hF, o.r, o.sigma);
        const double down = at(o.F - hF, o.r, o.sigma);
        g.delta = (up - down) / (2.0 * hF);
        g.gamma = (up - 2.0 * g.price + down) / (hF * hF);
        g.vega = (at(o.F, o.r, o.sigma + hSigma) - at(o.F, o.r, o.sigma - hSigma)) /
                 (2.0 * hSigma) * 0.01;
        g.rho =
            (at(o.F, o.r + hRate, o.sigma) - at(o.F, o.r - hRate, o.sigma)) / (2.0 * hRate) * 0.01;
        return g;
    }

    struct TreeResult {
        double price, delta, gamma;
    };
    TreeResult tree(const Option& o, std::int32_t steps, bool american) {
        set(o);
        ql::VanillaOption option = this->option(o, american);
        option.setPricingEngine(ql::ext::make_shared<ql::BinomialVanillaEngine<ql::LeisenReimer>>(
            process_, static_cast<ql::Size>(steps)));
        return {option.NPV(), option.delta(), option.gamma()};
    }

    // The engine's critical price to a tolerance of its own Newton iteration (the engine runs it
    // to 1e-6 of the strike in the residual).
    double criticalPrice(const Option& o, double tolerance) {
        set(o);
        const auto payoff = ql::ext::make_shared<ql::PlainVanillaPayoff>(typeOf(o.isCall), o.K);
        const double D = discount();
        return ql::BaroneAdesiWhaleyApproximationEngine::criticalPrice(payoff, D, D, variance(o.K),
                                                                       tolerance);
    }

    // The root of the engine's critical-price equation, LHS = RHS in its terms (QuantLib's Black
    // formula, its normal, its q and its 1 - D), found to the last bit by bisection on the
    // logarithm of the price between the bounds every such root lies within: the critical price
    // the engine's iteration tends to. QuantLib's own iteration is not run to such a tolerance:
    // past about 1e-12 of K in its residual it may never stop.
    double convergedCriticalPrice(const Option& o) {
        set(o);
        const double D = discount();
        const double variance = this->variance(o.K);
        const double stdDev = std::sqrt(variance);
        const ql::CumulativeNormalDistribution N;
        const double k =
            !ql::close(D, 1.0, 1000) ? -2.0 * std::log(D) / (variance * (1.0 - D)) : 2.0 / variance;
        const double root = std::sqrt(1.0 + 4.0 * k);
        const double Q = o.isCall != 0 ? (1.0 + root) / 2.0 : (1.0 - root) / 2.0;
        const ql::Option::Type type = typeOf(o.isCall);
        // Positive on the exercise side of the root.
        const auto residual = [&](double S) {
            const double d1 = (std::log(S * D / D / o.K) + 0.5 * variance) / stdDev;
            const double black = ql::blackFormula(type, o.K, S * D / D, stdDev, D);
            if (o.isCall != 0) {
                return (S - o.K) - (black + (1.0 - D * N(d1)) * S / Q);
            }
            return (o.K - S) - (black - (1.0 - D * N(-d1)) * S / Q);
        };
        // The call's root lies between K/a and K/(a (1 - D)), a = 1 - 1/Q; the put's mirrors it.
        const double a = 1.0 - 1.0 / (o.isCall != 0 ? Q : 1.0 - Q);
        double near = std::log(1.0 / a);
        double far = std::log(1.0 / (a * (1.0 - D)));
        const double sign = o.isCall != 0 ? 1.0 : -1.0;
        for (int i = 0; i < 200 && far - near > 0.0; ++i) {
            const double middle = near + (far - near) * 0.5;
            if (middle == near || middle == far) {
                break;
            }
            (residual(o.K * std::exp(sign * middle)) > 0.0 ? far : near) = middle;
        }
        return o.K * std::exp(sign * (near + (far - near) * 0.5));
    }

    // The engine's value at a given critical price Sk, from QuantLib's own parts in the engine's
    // order: with the critical price the engine finds this is the engine's value, and with one
    // found to convergence it is the value without the iteration's leftover.
    double whaleyAt(const Option& o, double Sk) {
        set(o);
        const double D = discount();
        const double variance = this->variance(o.K);
        const double stdDev = std::sqrt(variance);
        const double forward = o.F * D / D;
        const double black = ql::blackFormula(typeOf(o.isCall), o.K, forward, stdDev, D);
        const ql::CumulativeNormalDistribution N;
        const double d1 = (std::log(Sk * D / D / o.K) + 0.5 * variance) / stdDev;
        const double k =
            !ql::close(D, 1.0, 1000) ? -2.0 * std::log(D) / (variance * (1.0 - D)) : 2.0 / variance;
        if (o.isCall != 0) {
            const double Q = (1.0 + std::sqrt(1.0 + 4.0 * k)) / 2.0;
            const double a = (Sk / Q) * (1.0 - D * N(d1));
            return o.F < Sk ? black + a * std::pow(o.F / Sk, Q) : o.F - o.K;
        }
        const double Q = (1.0 - std::sqrt(1.0 + 4.0 * k)) / 2.0;
        const double a = -(Sk / Q) * (1.0 - D * N(-d1));
        return o.F > Sk ? black + a * std::pow(o.F / Sk, Q) : o.K - o.F;
    }

private:
    static ql::Option::Type typeOf(int isCall) {
        return isCall != 0 ? ql::Option::Call : ql::Option::Put;
    }

    ql::Date today_{14, ql::March, 2006};
    ql::DayCounter dayCount_;
    double daysPerYear_;
    ql::ext::shared_ptr<ql::SimpleQuote> futures_ = ql::ext::make_shared<ql::SimpleQuote>(100.0);
    ql::ext::shared_ptr<ql::SimpleQuote> rate_ = ql::ext::make_shared<ql::SimpleQuote>(0.05);
    ql::ext::shared_ptr<ql::SimpleQuote> volatility_ = ql::ext::make_shared<ql::SimpleQuote>(0.2);
    ql::Date expiry_ = today_;
    ql::ext::shared_ptr<ql::BlackScholesMertonProcess> process_;
};

std::string scientific(double x) {
    std::ostringstream text;
    text << std::scientific << std::setprecision(2) << x;
    return text.str();
}

double exactWhaley(const Option& o) {
    return whaley::price<ExactNormal>(o.F, o.K, o.r, o.T, o.sigma, o.isCall);
}

// The test instance's Black price is QuantLib's Black formula.
TEST(AgainstQuantLib, ExactNormalsBlackIsQuantLibsBlackFormula) {
    Market market;
    for (const Option& o : test::randomOptions(20060323, 2000)) {
        market.set(o);
        const double D = market.discount();
        const double theirs = ql::blackFormula(o.isCall != 0 ? ql::Option::Call : ql::Option::Put,
                                               o.K, o.F, std::sqrt(market.variance(o.K)), D);
        EXPECT_NEAR(ExactNormal::price(o.F, o.K, o.r, o.T, o.sigma, o.isCall), theirs,
                    1e-12 * theirs + 1e-15 * (o.F + o.K))
            << o;
    }
}

// Over 10000 random inputs, where QuantLib answers (it does on all of these):
// - QuantLib's engine value is its formula at the critical price its Newton iteration stops at,
//   1e-6 of K in the residual. That leaves a leftover against the formula at the converged
//   critical price, measured per row: up to 2e-4 relative for options worth more than 1e-6 K.
// - Our exact instance's critical price is that converged root to a few parts in 1e12, and its
//   price QuantLib's formula there to 1e-10 (measured: 9e-10 at most, on deep out-of-the-money
//   puts worth 2e-6 K, where the European part's tails decide); hence it agrees with the engine
//   within the leftover. The product's instance agrees with the engine within its normal's bound
//   on top.
TEST(AgainstQuantLib, WhaleyOverARandomTable) {
    Market market;
    double largestLeftover = 0.0;
    double largestCritical = 0.0;
    double largestFormula = 0.0;
    for (const Option& o : test::randomOptions(20060324, 10000)) {
        const double engine = market.whaley(o);
        ASSERT_TRUE(std::isfinite(engine)) << o;
        const double converged = market.convergedCriticalPrice(o);
        const double ours = whaley::criticalPrice<ExactNormal>(o.K, o.r, o.T, o.sigma, o.isCall);
        EXPECT_NEAR(ours / converged, 1.0, 1e-10) << o;
        largestCritical = std::fmax(largestCritical, std::fabs(ours / converged - 1.0));

        const double scale = 1e-15 * (o.F + o.K);
        const double atEngines = market.whaleyAt(o, market.criticalPrice(o, 1e-6));
        EXPECT_NEAR(atEngines, engine, 1e-13 * engine + scale) << o;
        const double atConverged = market.whaleyAt(o, converged);
        const double leftover = std::fabs(engine - atConverged);
        const double exact = exactWhaley(o);
        EXPECT_NEAR(exact, atConverged, 1e-10 * exact + 10.0 * scale) << o;
        EXPECT_NEAR(exact, engine, leftover + 1e-10 * exact + 10.0 * scale) << o;
        const double bound = 3e-7 * market.discount() * (o.F + o.K);
        EXPECT_NEAR(whaleyPrice(o.F, o.K, o.r, o.T, o.sigma, o.isCall), engine,
                    leftover + bound + 10.0 * scale)
            << o;
        if (engine > 1e-6 * o.K) {
            largestLeftover = std::fmax(largestLeftover, leftover / engine);
            largestFormula = std::fmax(largestFormula, std::fabs(exact - atConverged) / exact);
        }
    }
    RecordProperty("critical price, largest relative difference", scientific(largestCritical));
    RecordProperty(
        "formula at the converged critical price, largest relative difference "
        "(options worth more than 1e-6 K)",
        scientific(largestFormula));
    RecordProperty("QuantLib's leftover, largest relative (options worth more than 1e-6 K)",
                   scientific(largestLeftover));
}

// Haug's times, 0.1 and 0.5 years, are whole days of Actual/360.
TEST(AgainstQuantLib, WhaleyOnHaugsTable) {
    Market market(true);
    for (const test::TextbookRow& row : test::haugTable()) {
        const Option& o = row.option;
        const double engine = market.whaley(o);
        EXPECT_NEAR(engine, row.value, test::kHaugAccuracy) << o;
        const double leftover =
            std::fabs(engine - market.whaleyAt(o, market.convergedCriticalPrice(o)));
        EXPECT_NEAR(exactWhaley(o), engine, leftover + 1e-10 * engine) << o;
    }
}

// QuantLib's American tree applies the exercise condition while the time is at most the last
// time of its grid, (T/n) n; where that rounds below T the condition is skipped at expiry and the
// option is priced as if its payoff there were 0. Those rows are compared only in that direction.
bool quantLibGridReachesExpiry(double T, std::int32_t steps) {
    const double n = static_cast<double>(steps);
    return !((T / n) * n < T);
}

// QuantLib forms the down move's probability as 1 - pu, which cancels as pu nears 1 (and its
// up move's as pu nears 0): where a probability of Peizer and Pratt's inversion lies within 1e-5
// of 0 or 1, far from the money in lattice widths, its lattice loses more than 1e-11 and soon
// everything (a deep put's European value 0, NaN greeks). Such rows are not compared.
bool quantLibLatticeHolds(const Option& o, std::int32_t steps) {
    const double n = static_cast<double>(steps);
    const double v = std::sqrt(o.sigma * o.sigma * o.T);
    const double d2 = (std::log(o.F / o.K) - 0.5 * v * v) / v;
    for (const double z : {d2, d2 + v}) {
        const double a = z / (n + 1.0 / 3.0 + 0.1 / (n + 1.0));
        const double smaller = 0.5 - 0.5 * std::sqrt(-std::expm1(-(a * a * (n + 1.0 / 6.0))));
        if (!(smaller >= 1e-5)) {
            return false;
        }
    }
    return true;
}

// Over 12000 random inputs at random odd numbers of steps (even ones QuantLib rolls back over a
// lattice built for one step more): price, delta and gamma to 1e-10 relative, and the European
// tree's price, wherever QuantLib's lattice holds.
TEST(AgainstQuantLib, TreeOverARandomTable) {
    Market market;
    std::mt19937_64 random(20060325);
    int shortGrids = 0;
    int brokenLattices = 0;
    double largest = 0.0;
    for (const Option& o : test::randomOptions(20060326, 12000)) {
        const std::int32_t steps = 3 + 2 * static_cast<std::int32_t>(test::uniform(random) * 75);
        if (!quantLibLatticeHolds(o, steps)) {
            ++brokenLattices;
            const double ours = binomialTreePrice(o.F, o.K, o.r, o.T, o.sigma, o.isCall, steps);
            EXPECT_GE(ours, blackPrice(o.F, o.K, o.r, o.T, o.sigma, o.isCall) - 3e-7 * (o.F + o.K));
            EXPECT_GE(ours, o.isCall != 0 ? o.F - o.K : o.K - o.F);
            continue;
        }
        const double floor = 1e-13 * (o.F + o.K);
        const Market::TreeResult european = market.tree(o, steps, false);
        EXPECT_NEAR(binomialEuropeanPrice(o.F, o.K, o.r, o.T, o.sigma, o.isCall, steps),
                    european.price, 1e-10 * european.price + floor)
            << o << ", " << steps << " steps";
        const Market::TreeResult theirs = market.tree(o, steps, true);
        GreekSet ours;
        ASSERT_TRUE(binomialTreeGreeks(o.F, o.K, o.r, o.T, o.sigma, o.isCall, ours, steps));
        if (!quantLibGridReachesExpiry(o.T, steps)) {
            ++shortGrids;
            EXPECT_LE(theirs.price, ours.price * (1.0 + 1e-10) + floor) << o;
            continue;
        }
        EXPECT_NEAR(ours.price, theirs.price, 1e-10 * theirs.price + floor)
            << o << ", " << steps << " steps";
        if (theirs.price > 1e-9 * o.K) {
            largest = std::fmax(largest, std::fabs(ours.price / theirs.price - 1.0));
        }
        // Delta and gamma divide the values' rounding by the early nodes' spacing, about
        // F sigma sqrt(T/n), once and twice.
        const double spacing = o.F * o.sigma * std::sqrt(o.T / steps);
        EXPECT_NEAR(ours.delta, theirs.delta, 1e-10 * std::fabs(theirs.delta) + floor / spacing)
            << o << ", " << steps << " steps";
        EXPECT_NEAR(ours.gamma, theirs.gamma,
                    1e-10 * std::fabs(theirs.gamma) + floor / (spacing * spacing))
            << o << ", " << steps << " steps";
    }
    RecordProperty("rows where QuantLib's grid ends before expiry", shortGrids);
    RecordProperty("rows where QuantLib's lattice does not hold", brokenLattices);
    RecordProperty("largest relative difference in price (options worth more than 1e-9 K)",
                   scientific(largest));
    EXPECT_GE(12000 - shortGrids - brokenLattices, 10000) << "rows compared in full";
}

// The model (two trees extrapolated) against a near-exact American value, over random options of
// up to 3 years worth more than 1e-3 of the strike: within 1e-4 relative at rates below 0.2, and
// within 2.5e-4 above (measured over 25744 such options: 9.3e-5 and 2.1e-4 at the worst, the
// latter an option deep in the money worth 2e-4 above its intrinsic value, which the trees
// exercise). One tree of 421 steps, the model before, errs beyond 1e-4 on about a tenth of them.
TEST(AgainstQuantLib, ModelIsWithinItsBoundOfANearExactAmericanValue) {
    Market market;
    int rows = 0;
    int treeBeyond = 0;
    double largestBelow = 0.0;
    double largestAbove = 0.0;
    for (const Option& o : test::randomOptions(20060327, 3000)) {
        if (o.T > 3.0) {
            continue;
        }
        const double exact = market.american(o);
        if (!(exact > 1e-3 * o.K)) {
            continue;
        }
        ++rows;
        const double error =
            std::fabs(binomialPrice(o.F, o.K, o.r, o.T, o.sigma, o.isCall) / exact - 1.0);
        (o.r < 0.2 ? largestBelow : largestAbove) =
            std::fmax(o.r < 0.2 ? largestBelow : largestAbove, error);
        EXPECT_LE(error, o.r < 0.2 ? 1e-4 : 2.5e-4) << o;
        const double tree = binomialTreePrice(o.F, o.K, o.r, o.T, o.sigma, o.isCall, 421);
        treeBeyond += std::fabs(tree / exact - 1.0) > 1e-4 ? 1 : 0;
    }
    RecordProperty("options compared", rows);
    RecordProperty("largest relative error, r below 0.2", scientific(largestBelow));
    RecordProperty("largest relative error, r from 0.2 to 0.3", scientific(largestAbove));
    EXPECT_GT(rows, 1000);
    EXPECT_GT(treeBeyond, rows / 20);
}

// The positions' value curve of the binomial model (pricing/binomial_curve.h) against the same
// near-exact value: within the model's own bound, 1e-4 at rates below 0.2, over random terms
// and strikes within e^1.5 of the futures price. Where its values part from the model's (the
// trees' kinks) the curve is no further from the American value than the trees.
TEST(AgainstQuantLib, BinomialCurveIsWithinTheModelsBoundOfANearExactValue) {
    Market market;
    std::mt19937_64 random(20060401);
    double largestCurve = 0.0;
    double largestModel = 0.0;
    int compared = 0;
    for (const auto& [r, T, sigma] : test::randomCurveInputs(20060402, 16)) {
        const BinomialCurve curve = binomialCurve(r, T, sigma, test::onAllCores);
        for (int k = 0; k < 24; ++k) {
            const double F = std::exp(test::uniform(random) * std::log(1e5));
            const Option o{F,    F * std::exp((test::uniform(random) - 0.5) * 3.0), r, T, sigma,
                           k % 2};
            const double exact = market.american(o);
            if (!(exact > 1e-3 * o.K)) {
                continue;
            }
            ++compared;
            const double error = std::fabs(curve.value(o.F, o.K, o.isCall) / exact - 1.0);
            EXPECT_LE(error, 1e-4) << o;
            largestCurve = std::fmax(largestCurve, error);
            largestModel =
                std::fmax(largestModel,
                          std::fabs(binomialPrice(o.F, o.K, r, T, sigma, o.isCall) / exact - 1.0));
        }
    }
    RecordProperty("options compared", compared);
    RecordProperty("largest relative error of the curve", scientific(largestCurve));
    RecordProperty("largest relative error of the model", scientific(largestModel));
    EXPECT_GT(compared, 150);
}

// A curve beside `base` at terms a hair from its own, sampled at base's prices.
BinomialCurve besideCurve(const BinomialCurve& base, double r, double T, double sigma) {
    BinomialCurveBuilder builder(base, r, T, sigma);
    while (!builder.ready()) {
        test::onAllCores(builder.wanted().size(), [&](std::size_t i) { builder.sample(i); });
        builder.advance();
    }
    return builder.curve();
}

// The errors of one greek over a table: the largest, and the one 99 % stay within.
struct Errors {
    std::vector<double> seen;
    double largest() const { return *std::max_element(seen.begin(), seen.end()); }
    double ninetyNinth() const {
        std::vector<double> sorted = seen;
        std::sort(sorted.begin(), sorted.end());
        return sorted[sorted.size() * 99 / 100];
    }
};

// The greeks a position takes from the value curves under the binomial model (delta and gamma
// the curve's, vega and rho from the curves beside it at sigma (1 +- 1e-4) and r +- 1e-4) are as
// near the near-exact American value's as the model's own greeks: over 1000 random terms and
// futures prices within three total volatilities of the strike, options worth more than 1e-3 of
// it, the 99th percentile of each error within a quarter above the model's and the largest
// within twice the model's (delta; gamma against F sigma sqrt(T); vega against F sqrt(T)/100;
// rho against T (F + K)/100). Measured: largest 1.23e-3, 0.118, 7.5e-3 and 1.54e-2 for the
// curve, 1.34e-3, 0.118, 1.28e-2 and 8.8e-3 for the model (the rho of an option deep in the
// money at a high volatility, which both miss by a third); 99 % within 2.4e-4, 1.4e-2, 2.5e-3 and
// 2.1e-3 for the curve, 2.7e-4, 1.4e-2, 2.5e-3 and 2.0e-3 for the model. The model's are the
// tolerances of the curve's greeks against it (position/greeks_test.cpp).
TEST(AgainstQuantLib, BinomialCurveGreeksAreAsNearANearExactValueAsTheModels) {
    Market market;
    std::mt19937_64 random(20060403);
    struct Row {
        Option o;
        GreekSet curve;
        GreekSet model;
    };
    std::vector<Row> rows;
    for (const auto& [r, T, sigma] : test::randomCurveInputs(20060404, 40)) {
        const BinomialCurve curve = binomialCurve(r, T, sigma, test::onAllCores);
        const BinomialCurve volatilityUp = besideCurve(curve, r, T, sigma * (1.0 + 1e-4));
        const BinomialCurve volatilityDown = besideCurve(curve, r, T, sigma * (1.0 - 1e-4));
        const BinomialCurve rateUp = besideCurve(curve, r + 1e-4, T, sigma);
        const BinomialCurve rateDown = besideCurve(curve, r - std::min(1e-4, r / 2), T, sigma);
        const double v = sigma * std::sqrt(T);
        for (int k = 0; k < 25; ++k) {
            const double K = 100.0;
            const Option o{
                K * std::exp((test::uniform(random) - 0.5) * 6.0 * v), K, r, T, sigma, k % 2};
            const auto across = [&](const BinomialCurve& up, const BinomialCurve& down,
                                    double step) {
                return (up.value(o.F, K, o.isCall) - down.value(o.F, K, o.isCall)) / step * 0.01;
            };
            const BinomialCurve::Slopes slopes = curve.slopes(o.F, K, o.isCall);
            GreekSet g;
            g.price = slopes.value;
            g.delta = slopes.delta;
            g.gamma = slopes.gamma;
            g.vega = across(volatilityUp, volatilityDown, 2e-4 * sigma);
            g.rho = across(rateUp, rateDown, 1e-4 + std::min(1e-4, r / 2));
            rows.push_back({o, g, {}});
        }
    }
    test::onAllCores(rows.size(), [&](std::size_t i) {
        const Option& o = rows[i].o;
        binomialGreeks(o.F, o.K, o.r, o.T, o.sigma, o.isCall, rows[i].model);
    });
    Errors curve[4];
    Errors model[4];
    for (const Row& row : rows) {
        const Option& o = row.o;
        const GreekSet exact = market.americanGreeks(o);
        if (!(exact.price > 1e-3 * o.K)) {
            continue;
        }
        const double scale[4] = {1.0, 1.0 / (o.F * o.sigma * std::sqrt(o.T)),
                                 o.F * std::sqrt(o.T) / 100, o.T * (o.F + o.K) / 100};
        const auto errors = [&](const GreekSet& g, Errors* into) {
            const double of[4] = {g.delta - exact.delta, g.gamma - exact.gamma, g.vega - exact.vega,
                                  g.rho - exact.rho};
            for (int k = 0; k < 4; ++k) {
                into[k].seen.push_back(std::fabs(of[k]) / scale[k]);
            }
        };
        errors(row.curve, curve);
        errors(row.model, model);
    }
    const char* names[4] = {"delta", "gamma", "vega", "rho"};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(names[k]);
        EXPECT_LE(curve[k].ninetyNinth(), 1.25 * model[k].ninetyNinth());
        EXPECT_LE(curve[k].largest(), 2.0 * model[k].largest());
        RecordProperty(std::string(names[k]) + ", largest error of the curve's and the model's",
                       scientific(curve[k].largest()) + " " + scientific(model[k].largest()));
        RecordProperty(
            std::string(names[k]) + ", 99th percentile of the curve's and the model's",
            scientific(curve[k].ninetyNinth()) + " " + scientific(model[k].ninetyNinth()));
    }
    RecordProperty("options compared", static_cast<int>(curve[0].seen.size()));
    EXPECT_GT(curve[0].seen.size(), 800U);
}

// Inputs where QuantLib 1.29 throws or returns no sound value, and what the models give instead
// (QuantLib's answer in the comment beside each row).
TEST(AgainstQuantLib, WhereQuantLibFailsTheModelsStaySound) {
    const double inf = std::numeric_limits<double>::infinity();
    // r = 0, a put (QuantLib's BAW: a premium of 1.1e-7 over the exact Black value, from its own
    // branch for D = 1): Black.
    EXPECT_EQ(whaleyPrice(100, 100, 0.0, 0.5, 0.15, 0), blackPrice(100, 100, 0.0, 0.5, 0.15, 0));
    // r < 0, a put (BAW throws "forward + displacement (-nan + 0) must be positive"): Black.
    EXPECT_EQ(whaleyPrice(100, 100, -0.01, 0.5, 0.15, 0),
              blackPrice(100, 100, -0.01, 0.5, 0.15, 0));
    // sigma = 0 (BAW throws the same): the intrinsic value.
    EXPECT_EQ(whaleyPrice(110, 100, 0.05, 0.5, 0.0, 1), 10.0);
    EXPECT_EQ(whaleyPrice(100, 110, 0.05, 0.5, 0.0, 0), 10.0);
    // T = 0 in the money (BAW and the tree return 0): the intrinsic value.
    EXPECT_EQ(whaleyPrice(110, 100, 0.05, 0.0, 0.3, 1), 10.0);
    EXPECT_EQ(binomialPrice(110, 100, 0.05, 0.0, 0.3, 1), 10.0);
    // F = 0 (both throw "negative or null underlying given"): the price stays 0, so the put is
    // exercised at once and the call is worth nothing.
    EXPECT_EQ(whaleyPrice(0, 100, 0.05, 0.5, 0.3, 0), 100.0);
    EXPECT_EQ(binomialPrice(0, 100, 0.05, 0.5, 0.3, 1), 0.0);
    // The tree at 1 step (throws "at least 2 time steps required"): 3 steps.
    EXPECT_EQ(binomialTreePrice(100, 100, 0.05, 0.5, 0.3, 0, 1),
              binomialTreePrice(100, 100, 0.05, 0.5, 0.3, 0, 3));
    // The tree at an even number of steps (QuantLib rolls back an (n+1)-step lattice over n steps:
    // 5.54 at 2 steps and 8.19 at 100, where 3 and 101 steps give 8.24 and 8.27): n + 1 steps.
    EXPECT_EQ(binomialTreePrice(100, 100, 0.05, 0.5, 0.3, 0, 100),
              binomialTreePrice(100, 100, 0.05, 0.5, 0.3, 0, 101));
    // The tree at sigma*sqrt(T) = 7e-10 at the money (QuantLib: 0; its BAW engine 2.786e-8, 0.8%
    // above its own formula's 2.765e-8, as its iteration stops at 1e-6 of K in the residual): above
    // the European value and linear in sigma.
    const double tiny = binomialPrice(100, 100, 0.05, 0.5, 1e-9, 0);
    EXPECT_NEAR(tiny, 2 * binomialPrice(100, 100, 0.05, 0.5, 5e-10, 0), 1e-4 * tiny);
    EXPECT_GT(tiny, blackPrice(100, 100, 0.05, 0.5, 1e-9, 0));
    // The tree at sigma = 50 over 10 years (QuantLib: NaN): near the bound F.
    const double volatile_ = binomialPrice(100, 100, 0.05, 3650 / 365.0, 50.0, 1);
    EXPECT_GT(volatile_, 99.0);
    EXPECT_LT(volatile_, 100.0);
    // An infinite volatility (BAW throws as above, the tree returns NaN): the bounds.
    EXPECT_DOUBLE_EQ(whaleyPrice(100, 90, 0.05, 0.5, inf, 1), 100.0);
    EXPECT_DOUBLE_EQ(binomialPrice(100, 90, 0.05, 0.5, inf, 0), 90.0);
}

}  // namespace
}  // namespace velmora

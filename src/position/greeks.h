#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "position/engine.h"
#include "pricing/binomial_curve.h"
#include "pricing/black.h"

namespace velmora {

// A position's greeks at (x, d), x the front futures price, or one leg's share of them, in the
// units a trader reads them in:
// - delta: futures equivalents, the contracts of the front future that gain as the position
//   does, quantity * delta * dF_i/dx (a future counts its quantity);
// - gamma: the change of that delta per point of x, in contracts: quantity * gamma * (dF_i/dx)^2;
// - theta: money, the change of the options' value when one calendar day passes (the legs count
//   their time in calendar days), x and the futures curve held: negative when time costs the
//   position. It is the model's own values a day apart, so it means the same under every model;
//   an option that expires within that day goes to its intrinsic value;
// - vega: money per percentage point of every leg's volatility;
// - rho: money per percentage point of the rate (NaN where it was not wanted, see WithRho; 0 for
//   margined options, never discounted);
// - value: the options' worth in points, the sum of quantity * value.
// The position's are its legs' shares summed in leg order.
//
// Where an option is valued on its expiry's smile, the greeks follow the position's sticky rule,
// which `sticky` names. Under sticky strike each strike keeps its volatility as the price moves,
// and the greeks are the model's at it. Under sticky moneyness the smile moves with the price, so
// delta is the whole slope of the value in the price, dV/dF = the model's delta + vega *
// dsigma/dF (the smile's slope at the strike); gamma, theta, vega and rho are the model's at the
// volatility the smile gives at that price (vega moves every point of the smile at once). None
// where no leg is valued on a smile: the rule then changes nothing.
struct PositionGreeks {
    double value = 0.0;
    double delta = 0.0;
    double gamma = 0.0;
    double theta = 0.0;
    double vega = 0.0;
    double rho = 0.0;
    std::optional<StickyRule> sticky;
};

// The rule under which the engine's greeks are taken, where any option leg takes its volatility
// from its expiry's smile; none otherwise.
std::optional<StickyRule> greeksRule(const PositionEngine& engine);

// The sticky rule in the words of the figures, in the run's language: "липкий страйк",
// "липкая денежность".
std::u16string stickyRuleText(StickyRule rule);
// As the position file names it: "strike", "moneyness".
std::string_view stickyRuleName(StickyRule rule);

// One leg at (x, d), per unit and against its own futures price.
struct LegValuation {
    double futuresPrice = 0.0;  // F_i(x)
    bool alive = false;         // an option before its expiry
    double years = 0.0;         // left to its expiry, while alive
    double volatility = 0.0;    // the leg's at that price, after the shift
    // The option's value (the model's price alive, intrinsic after its expiry) or the future's
    // price, and one unit's sensitivities in points: delta and gamma against its own futures
    // price, theta as the change of its value over one calendar day, vega and rho per percentage
    // point. A future has delta 1 and nothing else; an expired option has the slope of its
    // intrinsic value as delta (1/2 at the strike, the limit of the model there) and nothing else.
    double value = 0.0;
    GreekSet greeks;
    double profit = 0.0;   // quantity * (value - entry), in money
    PositionGreeks share;  // the leg's part of the position's greeks, in their units
};

// Under the binomial model a leg's greeks come from its value curve, as its value does, so that
// they are the chart's: delta and gamma the curve's own (BinomialCurve::slopes), theta the
// curve a day later less it, vega and rho central differences of the curves beside it
// (position/binomial_curves.h), at the steps the model's own greeks take. Where no curve values
// the leg (its value is then as cheap as Black's), the model's own greeks. Black's and Whaley's
// greeks are the models' own.
//
// Whether rho is wanted: under the binomial model it takes two more curves for each leg's
// terms, which a caller that shows no rho is spared; its rho is then NaN.
enum class WithRho { yes, no };

// The curves beside one leg's value curve.
struct SideCurves {
    std::shared_ptr<const BinomialCurve> volatilityUp;
    std::shared_ptr<const BinomialCurve> volatilityDown;
    std::shared_ptr<const BinomialCurve> rateUp;
    std::shared_ptr<const BinomialCurve> rateDown;
};

// What the greeks at one date take beyond its terms, made once for all its prices: every leg a
// calendar day later (for theta), and under the binomial model the curves beside every alive
// leg's value curve.
struct GreekTerms {
    std::vector<LegAtDate> dayLater;
    std::vector<SideCurves> sides;  // one per leg
    WithRho rho = WithRho::yes;
};
GreekTerms greekTerms(const PositionEngine& engine, const DateTerms& terms,
                      WithRho rho = WithRho::yes);

// x must lie in the engine's range, `terms` be the engine's and `greeks` made of them.
LegValuation valueLeg(const PositionEngine& engine, const DateTerms& terms,
                      const GreekTerms& greeks, std::size_t leg, double x);
// The same, what it takes of the one leg made for it.
LegValuation valueLeg(const PositionEngine& engine, const DateTerms& terms, std::size_t leg,
                      double x);
PositionGreeks positionGreeks(const PositionEngine& engine, const DateTerms& terms, double x,
                              WithRho rho = WithRho::yes);
// positionGreeks at each price, in order.
std::vector<PositionGreeks> greeksCurve(const PositionEngine& engine, const DateTerms& terms,
                                        std::span<const double> xs, WithRho rho = WithRho::yes);

// The volatility at which the position's model gives the leg's entry price, at its expiry's
// futures price now and the years from now to its expiry: Black's own solver (the one the
// wizard uses) for Black, modelImpliedVolatility for the American models, so that a leg
// entered at the model's value has its own volatility back. None for a future, or when no
// volatility gives that price.
std::optional<double> entryImpliedVolatility(const PositionEngine& engine, std::size_t leg);

}  // namespace velmora

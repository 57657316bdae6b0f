#pragma once

#include <optional>
#include <span>
#include <vector>

#include "inputs/calc_params.h"
#include "platform/system_time.h"
#include "strategy/combination.h"
#include "strategy/piecewise_profit.h"

namespace velmora {

struct Calculation;

// Both analyses of a combination and its probability of profit, as the wizard and the command
// line show them.
struct StrategyAnalysis {
    PayoffAnalysis atExpiry;  // analyseAtExpiry
    PayoffAnalysis atDate;    // analyseCurve of the combination's curve
    std::optional<double> probabilityOfProfit;
};

// The profit at expiry at futures price x >= 0: the signed intrinsic values of all legs less
// the net premium `totalPrice`, the value the curve shows on the expiry date (at x = 0 the
// limit from above, where the curve itself carries no leg values).
double expiryProfitAt(const Combination& combination, double x);

// The exact payoff at expiry, from the legs: piecewise linear with kinks at the strikes, so
// every break-even is the root of one linear piece (also beyond the grid) and the extremes lie
// on the strikes, at 0, or are unlimited by the slope above the highest strike. Range wholeLine.
PayoffAnalysis analyseAtExpiry(const Combination& combination);

// The analysis of sampled points in ascending x (the curve buildCurve made at calcDate):
// break-evens by linear interpolation between two points of opposite sign, and each point on
// zero that touches it or ends a run of points on zero, counted once; extremes over the points,
// a run of equal points at an extreme being its stretch. Range gridShown, never unlimited;
// empty when the points span no range (every one at the same price).
PayoffAnalysis analyseCurve(std::span<const PayoffPoint> points);

// The probability that the profit at expiry is positive, the futures price at expiry being
// lognormal with mean F = the parameters' price and their volatility over the years from `now`
// to the expiry date (whole days, as the legs count them). With no time or no volatility left:
// 1 or 0 by the sign of the profit at F. None for an empty analysis at expiry, a negative or
// non-finite volatility, or F <= 0.
std::optional<double> probabilityOfProfit(const Combination& combination, const CalcParams& params,
                                          const SYSTEMTIME& now);

// Whether a combination priced at the parameters can be analysed: a volatility that is a number
// of 0 or more. The parameters page accepts a negative one and the legs are priced at it, but
// the model then describes no distribution of prices, and what would follow from those
// premiums (a "loss" that is a gain) means nothing; where an analysis is asked for, such
// parameters are refused with the page's message.
bool isAnalysable(const CalcParams& params);

// analyseAtExpiry, analyseCurve(combination.curve()) and probabilityOfProfit; all empty when the
// combination's curve has fewer than two points (no legs' grid to show: a strike count of 0 or 1)
// or the parameters cannot be analysed. The date analysis is curveShort when the curve ends
// before the parameters' highest strike.
StrategyAnalysis analyseStrategy(const Combination& combination, const CalcParams& params,
                                 const SYSTEMTIME& now);
StrategyAnalysis analyseStrategy(const Calculation& calculation);

// The same two for the window: calcParams() and today (the local clock).
std::optional<double> probabilityOfProfit(const Combination& combination);
StrategyAnalysis analyseStrategy(const Combination& combination);

// The volatility at which blackPrice(F, K, r, T, sigma, isCall) equals `price`, to 1e-10
// relative. None when no volatility gives that price: a price at or below the model's price at
// zero volatility (the discounted intrinsic value), at or above its bound for unlimited
// volatility (D*F for a call, D*K for a put), T <= 0, F or K not positive, any input not finite.
// The normal approximation is cut off at |d| > 7: the model's price stays at its floor below some
// volatility and at its bound above another (sigma*sqrt(T) = 100 at most). It moves in steps:
// of about 2.7e-12 of F or of K where a deviate crosses the cut-off, and of its rounding (about
// 1e-16 of F and K) everywhere. Every price strictly between floor and bound has an answer; one
// inside a step gets the volatility of the step, whose model price is the nearer of the step's
// two. Where the approximation's error exceeds an option's time value the model may reach a
// price at several volatilities; the answer is one of them.
std::optional<double> impliedVolatility(double F, double K, double r, double T, double price,
                                        int isCall);

// Why impliedVolatility has no answer for these inputs: the price is at or below the model's
// price at zero volatility (the discounted intrinsic value), at or above its bound, no time is
// left (T <= 0), or another input is unusable (F or K not positive, anything not finite).
// `solved` when it has one.
enum class NoVolatility { solved, belowIntrinsicValue, aboveBound, noTimeLeft, badInput };
NoVolatility whyNoImpliedVolatility(double F, double K, double r, double T, double price,
                                    int isCall);
// The price a reason names: for belowIntrinsicValue the model's floor (the discounted intrinsic
// value), for aboveBound its bound for unlimited volatility (D*F for a call, D*K for a put); 0 for
// the other reasons.
double noVolatilityLimit(double F, double K, double r, double T, int isCall, NoVolatility why);

// The implied volatility of a price of a leg (its own, or one typed but not yet stored): F = the
// parameters' price, the leg's strike and type, their rate, and the years from `now` to the
// expiry date as the legs count them; and why it has none.
std::optional<double> legImpliedVolatility(const Leg& leg, double price, const CalcParams& params,
                                           const SYSTEMTIME& now);
NoVolatility whyNoLegImpliedVolatility(const Leg& leg, double price, const CalcParams& params,
                                       const SYSTEMTIME& now);
// The same for the window, calcParams() and today: of the leg's own price, or of another.
std::optional<double> legImpliedVolatility(const Leg& leg);
std::optional<double> legImpliedVolatility(const Leg& leg, double price);
// Why legImpliedVolatility(leg, price) has no answer.
NoVolatility whyNoLegImpliedVolatility(const Leg& leg, double price);

}  // namespace velmora

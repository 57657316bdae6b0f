#pragma once

#include "pricing/black.h"
#include "pricing/whaley_model.h"

namespace velmora {

// Barone-Adesi and Whaley's quadratic approximation (1987) of an American call or put on a
// futures price F (cost of carry 0), in blackPrice's argument order: the European option's Black
// price, blackPrice to the bit, plus an early exercise premium, or the intrinsic value at and
// beyond the critical futures price. With carry 0, early exercise pays only when r > 0; for
// r <= 0 these functions are blackPrice and blackGreeks themselves (and the premium vanishes as
// r -> 0 from above, so the price is continuous there), but that the price is held at the
// intrinsic value where Black's normal approximation puts it a hair below. A futures price of 0
// stays 0: the call is worth nothing, the put is exercised at once.
//
// The critical futures price is found to 1e-10 relative in ln(F*/K), which holds the premium to
// about 1e-10 relative, by Halley's steps inside a bracket that provably holds it
// (pricing/whaley_model.h; at most 100 evaluations, 5 on average and 12 at most over 100000
// random inputs). The normal is the project's (Abramowitz and Stegun 26.2.19, absolute error
// below 1.5e-7): the price differs from the same model over an exact normal by at most
// 3e-7 D (F + K), D = exp(-rT): 1.5e-7 D (F + K) in the European part and as much in the premium,
// which is the largest value of a function of the boundary whose every value moves by no more
// (1.8e-7 (F + K) is the most seen over 200000 random inputs). The price never falls below the
// European price or the intrinsic value.
//
// T <= 0: the intrinsic value. sigma*sqrt(T) = 0 with r > 0: the intrinsic value (immediate
// exercise); an unbounded volatility (sigma above about 1e150, or infinite): the European value
// plus F (1 - D) for a call or K (1 - D) for a put, the limit of the premium. Where early
// exercise has nothing left to gain (rT so small that 1 - D rounds to 0): the larger of the
// European and the intrinsic value. NaN where the inputs have no model once T > 0 and r > 0: F
// negative or not finite, K not positive or not finite, T or rT not finite, sigma negative or NaN.
double whaleyPrice(double F, double K, double r, double T, double sigma, int isCall);

// Price and greeks in blackGreeks' units: theta per trading day (1/252 year), vega and rho per
// percentage point. All are analytic: delta and gamma are the formula's derivatives in F, and
// vega, rho and theta its derivatives in sigma, r and T through the premium's stationarity in the
// critical price (the envelope theorem), so no finite differences are taken. Theta is the price's
// derivative in T, positive when the value falls as expiry nears (blackGreeks' sign); for r <= 0
// it is blackGreeks' own time term, which agrees with it at r = 0. In the exercise region the
// greeks are the payoff's: delta +-1, the rest 0. Where sigma*sqrt(T) is 0 (or too small for the
// premium's exponent) the greeks are their limits as sigma*sqrt(T) -> 0: the payoff's away from
// the money; at the money delta and vega are finite and gamma has none (NaN, as blackGreeks).
// Returns false, leaving `out` as it was, for T <= 0 and for inputs that have no model.
bool whaleyGreeks(double F, double K, double r, double T, double sigma, int isCall, GreekSet& out);

// What one rate, years to expiry and volatility give every futures price and strike alike: the
// critical price's root, found once. whaleyPrice(terms, F, K, isCall) and whaleyGreeks(terms, ...)
// from whaleyTerms(r, T, sigma) are whaleyPrice(F, K, r, T, sigma, isCall) and whaleyGreeks to
// the bit, without the root's iteration each time: a chart's many prices, a position's legs of
// one expiry at one date.
using WhaleyTerms = whaley::Prepared;
WhaleyTerms whaleyTerms(double r, double T, double sigma);
double whaleyPrice(const WhaleyTerms& terms, double F, double K, int isCall);
bool whaleyGreeks(const WhaleyTerms& terms, double F, double K, int isCall, GreekSet& out);

// The critical futures price: early exercise pays for a call at or above it and for a put at or
// below it. +inf (call) or 0 (put) where it never pays (r <= 0, an unbounded volatility); K where
// every option in the money is exercised (T <= 0, sigma*sqrt(T) = 0); NaN without a model. With
// carry 0 the call's and the put's are mirror images: F* F** = K^2.
double whaleyCriticalPrice(double K, double r, double T, double sigma, int isCall);

}  // namespace velmora

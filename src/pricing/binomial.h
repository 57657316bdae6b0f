#pragma once

#include <cstdint>

#include "pricing/black.h"

namespace velmora {

// The binomial tree of Leisen and Reimer (1996) for an American call or put on a futures price F
// (cost of carry 0), in blackPrice's argument order, and the model the program prices with: two
// such trees extrapolated (binomialPrice).
//
// Why Leisen-Reimer and not Cox-Ross-Rubinstein with the standard smoothing: LR builds the tree
// around the strike (Peizer and Pratt's inversion of the normal puts K on the middle node at
// expiry and matches the terminal distribution's moments), so its error falls smoothly with the
// number of steps: like 1/n^2 for a European option and like 1/n for an American one, with no
// odd-even oscillation, which is what lets two trees be extrapolated. CRR's error oscillates with
// the strike's position between nodes; it becomes as regular only with Broadie and Detemple's
// smoothing (Black's value at the last step). LR needs none, and it is a tree QuantLib has as it
// stands (BinomialVanillaEngine<LeisenReimer>), so each tree can be held against it step for
// step. The tree needs no normal distribution. Its number of steps is odd: an even one is raised
// by 1, fewer than 3 become 3, more than kMaxTreeSteps become kMaxTreeSteps (the time grows with
// the square of the steps).
//
// With carry 0, early exercise pays only when r > 0: for r <= 0 the price and greeks are
// blackPrice and blackGreeks themselves, but that the price is held at the intrinsic value where
// Black's normal approximation puts it a hair below. T <= 0 gives the intrinsic value, and so
// does F = 0 (the futures price stays 0: the call is worth nothing, the put is exercised at
// once). Inputs that have no model once r > 0 (F negative or not finite, K not positive or not
// finite, T or rT not finite, sigma negative or NaN) give NaN. Where the tree has no room for the
// option the price is its limit: the intrinsic value where sigma*sqrt(T) is 0 or its moves round
// to nothing; the larger of the European and the intrinsic value where the strike lies so many
// lattice widths from F that a move's probability rounds to 0 (the tree's value would equal it
// far below the last bit); and where sigma*sqrt(T) exceeds about 2 sqrt(745 n) or is infinite,
// the limit of an unbounded volatility: the European value plus F (1 - D) for a call or
// K (1 - D) for a put, which is F or K once the European value has reached its own bound F D or
// K D.

// The model's two trees: the model's value is Richardson's extrapolation of a tree of
// kFineTreeSteps and one of kCoarseTreeSteps, which removes the error that falls like 1/n (see
// binomialPrice). Chosen by measurement against QuantLib's high-precision American engine
// (QdFpAmericanEngine, Andersen, Lake and Offengenden's fixed-point method) over 25744 random
// options of up to 3 years worth more than 1e-3 of the strike (F 1 to 1e5, K within e^1.5 of F,
// r 1e-4 to 0.3, sigma 0.02 to 1.5): the pair within twice the time of one tree of 421 steps
// (the model's tree before: 1.89 times) with the smallest largest error at rates below 0.2.
inline constexpr std::int32_t kFineTreeSteps = 571;
inline constexpr std::int32_t kCoarseTreeSteps = 113;
// The most steps a tree takes: 20001 steps take about half a second.
inline constexpr std::int32_t kMaxTreeSteps = 20001;

// The number of steps a tree uses for a requested number.
std::int32_t binomialTreeSteps(std::int32_t steps);

// The model's value: fine + (fine - coarse) n/(N - n) of the trees of N = kFineTreeSteps and
// n = kCoarseTreeSteps steps, never below the intrinsic value. One tree's error falls like 1/n
// (0.5 % of the value at 421 steps and T = 3 years; 8.7e-4 relative at the worst over the table
// above), with a small irregular part from the nodes' places against the exercise boundary that
// no extrapolation removes. Against the high-precision values of the table: within 9.3e-5
// relative at rates below 0.2 (23576 options, every maturity up to 3 years; 5.0e-5 up to 3
// months), and up to 2.1e-4 at rates from 0.2 to 0.3 (5 of 2168 options beyond 1e-4, all with rT
// above 0.4), the largest where an option deep in the money is worth so little more than its
// intrinsic value that the trees exercise it at once. It takes about 0.2 ms.
double binomialPrice(double F, double K, double r, double T, double sigma, int isCall);

// The model's price and greeks in blackGreeks' units (theta per trading day, vega and rho per
// percentage point): each the same extrapolation of the two trees' own (binomialTreeGreeks),
// the payoff's greeks where the extrapolated price falls below the intrinsic value. False,
// leaving `out` as it was, for T <= 0 and inputs that have no model. About 1.5 ms.
bool binomialGreeks(double F, double K, double r, double T, double sigma, int isCall,
                    GreekSet& out);

// fine + (fine - coarse) n/(N - n): the extrapolation of a quantity of the two trees, the same
// bits as `fine` where both are equal.
double binomialExtrapolation(double fine, double coarse);

// One tree of `steps` steps (made odd and bounded by binomialTreeSteps): its value, never below
// the intrinsic value.
double binomialTreePrice(double F, double K, double r, double T, double sigma, int isCall,
                         std::int32_t steps);

// One tree's price and greeks. Delta and gamma come from the tree itself, as Hull does and
// QuantLib's engine: delta from the two nodes after the first step, gamma from the three after
// the second. Vega, rho and theta are central differences of the tree's price at the same number
// of steps, with steps of 1e-4 of sigma, 1e-4 (absolute) in r and 1e-4 of T. The tree's price
// is a chain of tiny kinks in each parameter, one wherever a node crosses the exercise boundary;
// steps this wide average over them: tenfold steps change vega by less than 1e-4 of
// F sqrt(T)/100, theta by less than 1e-5 of F sigma/sqrt(T)/252 and rho by less than 2e-3 of
// T (F + K)/100 (the tests), of the order of the tree's own error in these greeks at 421 steps
// (against 4001 steps: about 5e-5 relative in vega and theta, 2e-3 in rho, delta and gamma). The
// rate's differences use the tree on both sides, also where r - 1e-4 is not positive. Theta is
// the price's derivative in T, positive when the value falls as expiry nears (blackGreeks'
// sign). False, leaving `out` as it was, for T <= 0 and inputs that have no model.
bool binomialTreeGreeks(double F, double K, double r, double T, double sigma, int isCall,
                        GreekSet& out, std::int32_t steps);

// One tree's price (binomialTreePrice's bits) with the delta and gamma of its lattice
// (binomialTreeGreeks' own), from the one rollback the price takes: what a value curve samples
// (pricing/binomial_curve.h). Its vega, rho and theta are 0 where the lattice holds the option,
// the limit's where it has no room for it (see above); false as binomialTreeGreeks.
bool binomialTreeSlopes(double F, double K, double r, double T, double sigma, int isCall,
                        GreekSet& out, std::int32_t steps);

// The same tree without early exercise: the European value it converges to Black's from. For
// the tests of the tree's construction and its convergence; not Black's value at r <= 0.
double binomialEuropeanPrice(double F, double K, double r, double T, double sigma, int isCall,
                             std::int32_t steps);

}  // namespace velmora

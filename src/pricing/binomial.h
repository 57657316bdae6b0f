#pragma once

#include <cstdint>

#include "pricing/black.h"

namespace velmora {

// The binomial tree of Leisen and Reimer (1996) for an American call or put on a futures price F
// (cost of carry 0), in blackPrice's argument order with the number of steps last.
//
// Why Leisen-Reimer and not Cox-Ross-Rubinstein with the standard smoothing: LR builds the tree
// around the strike (Peizer and Pratt's inversion of the normal puts K on the middle node at
// expiry and matches the terminal distribution's moments), so its error falls smoothly and
// monotonically with the number of steps: like 1/n^2 for a European option and 1/n for an
// American one, with no odd-even oscillation. CRR's error oscillates with the strike's position
// between nodes; it becomes as regular only with Broadie and Detemple's smoothing (Black's value
// at the last step) and Richardson's extrapolation over two trees. LR needs neither, and it is a
// tree QuantLib has as it stands (BinomialVanillaEngine<LeisenReimer>), so it can be held against
// it step for step. The tree needs no normal distribution. Its number of steps is odd: an even
// one is raised by 1, fewer than 3 become 3, more than kMaxTreeSteps become kMaxTreeSteps (the
// time grows with the square of the steps).
//
// With carry 0, early exercise pays only when r > 0: for r <= 0 the price and greeks are
// blackPrice and blackGreeks themselves. T <= 0 gives the intrinsic value. Inputs that have no
// model once r > 0 (F or K not positive or not finite, T or rT not finite, sigma negative or
// NaN) give NaN. Where the tree has no room for the option the price is its limit: the intrinsic
// value where sigma*sqrt(T) is 0 or its moves round to nothing; the larger of the European and
// the intrinsic value where the strike lies so many lattice widths from F that a move's
// probability rounds to 0 (the tree's value would equal it far below the last bit); and where
// sigma*sqrt(T) exceeds about 2 sqrt(745 n) or is infinite, the limit of an unbounded
// volatility: the European value plus F (1 - D) for a call or K (1 - D) for a put, which is F or
// K once the European value has reached its own bound F D or K D.

// Chosen by measurement: the smallest odd number of steps, with a margin, at which every price
// of the reference table lies within 1e-4 (relative) of the tree's converged value. The table:
// Haug's cases of Barone-Adesi and Whaley's approximation with carry 0 (F 90, 100, 110; K 100;
// r 0.1; T 0.1 and 0.5; sigma 0.15, 0.25, 0.35; calls and puts) and the default inputs' grid
// (F 14300, K 10000 to 19000, r 0.07, sigma 0.3, 90 days). The converged value is Richardson's
// extrapolation of 10001 and 20001 steps (the error falls like 1/n). The largest error is
// 1.0e-4 at 401 steps, 9.4e-5 at 421 and 7.8e-5 at 501 (an out-of-the-money put of the grid).
inline constexpr std::int32_t kDefaultTreeSteps = 421;
// The most steps a tree takes: 20001 steps take about half a second.
inline constexpr std::int32_t kMaxTreeSteps = 20001;

// The number of steps the tree uses for a requested number.
std::int32_t binomialTreeSteps(std::int32_t steps);

double binomialPrice(double F, double K, double r, double T, double sigma, int isCall,
                     std::int32_t steps = kDefaultTreeSteps);

// Price and greeks in blackGreeks' units (theta per trading day, vega and rho per percentage
// point). Delta and gamma come from the tree itself, as Hull does and QuantLib's engine: delta
// from the two nodes after the first step, gamma from the three after the second. Vega, rho and
// theta are central differences of the tree's price at the same number of steps, with steps of
// 1e-4 of sigma, 1e-4 (absolute) in r and 1e-4 of T. The tree's price is a chain of tiny kinks
// in each parameter, one wherever a node crosses the exercise boundary; steps this wide average
// over them: tenfold steps change vega by less than 1e-4 of F sqrt(T)/100, theta by less than
// 1e-5 of F sigma/sqrt(T)/252 and rho by less than 2e-3 of T (F + K)/100 (the tests), of the
// order of the tree's own error in these greeks at 421 steps (against 4001 steps: about 5e-5
// relative in vega and theta, 2e-3 in rho, delta and gamma). The rate's differences
// use the tree on both sides, also where r - 1e-4 is not positive. Theta is the price's
// derivative in T, positive when the value falls as expiry nears (blackGreeks' sign). False,
// leaving `out` as it was, for T <= 0 and inputs that have no model.
bool binomialGreeks(double F, double K, double r, double T, double sigma, int isCall, GreekSet& out,
                    std::int32_t steps = kDefaultTreeSteps);

// The same tree without early exercise: the European value it converges to Black's from. For
// the tests of the tree's construction and its convergence; not Black's value at r <= 0.
double binomialEuropeanPrice(double F, double K, double r, double T, double sigma, int isCall,
                             std::int32_t steps = kDefaultTreeSteps);

}  // namespace velmora

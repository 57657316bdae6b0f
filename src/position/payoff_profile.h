#pragma once

#include <vector>

#include "position/engine.h"
#include "strategy/piecewise_profit.h"

namespace velmora {

// The profit (in points) at a date as consecutive pieces over the front futures price, from the
// range start to infinity.
//  - exact: nothing is alive at the date, so the profit is piecewise linear; the pieces run
//    between its corners (the range start and every strike as a front price), each a line,
//    and every root is the root of a line.
//  - sampled: some option is alive; the pieces run between the points of a grid that resolves
//    every alive option (in the logarithm of its futures price, a sixteenth of its total
//    volatility apart, over the prices where the model's normal tails are not yet cut off)
//    and every corner, up to twice the highest of them; beyond it every alive option is worth
//    its discounted intrinsic value and the profit runs on with the slope of its calls and
//    futures. Roots are bracketed by those points and refined to 1e-9 of the front price.
struct PayoffProfile {
    bool exact = false;
    bool finite = false;  // every profit and price is a number: else nothing can be analysed
    std::vector<ProfitPiece> pieces;
};

PayoffProfile payoffProfile(const PositionEngine& engine, const DateTerms& terms);

// Whether nothing is alive at the terms' date.
bool nothingAlive(const DateTerms& terms);

// A tolerance for profits that are equal but for rounding: 1e-9 of the position's size in
// points (every leg's quantity times the largest of its futures price, strike and entry). The
// model's normal approximation puts an option up to some 6e-11 of the larger of its futures
// price and strike below its limit in the tails (a bought call's loss dips 5e-7 below its
// premium), and a real dip of a smooth profit is far deeper (a straddle's 0.03 at 3 days).
double profitTolerance(const PositionEngine& engine);

}  // namespace velmora

#pragma once

#include <cstdint>
#include <vector>

#include "position/engine.h"

namespace velmora {

// A stretch of the profit (in points) over the front futures price: from `from` to `to` (the
// last stretch runs to infinity), the profit at both ends (for the last one, +-infinity as it
// heads, or its profit when it stays flat), and where it crosses zero when its ends have
// opposite signs (NaN otherwise).
struct ProfitPiece {
    double from = 0.0;
    double to = 0.0;
    double fromY = 0.0;
    double toY = 0.0;
    double root = 0.0;
    bool flat = false;  // the profit does not change along it
};

// The profit at a date as consecutive pieces from the range start to infinity.
//  - exact: nothing is alive at the date, so the profit is piecewise linear; the pieces run
//    between its corners (the range start and every strike as a front price), each with its
//    slope, and every root is the root of a line.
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
    std::vector<double> slopes;  // exact only: the slope of each piece
};

PayoffProfile payoffProfile(const PositionEngine& engine, const DateTerms& terms);

// Whether nothing is alive at the terms' date.
bool nothingAlive(const DateTerms& terms);

// A tolerance for profits that are equal but for rounding: 1e-12 of the position's size in
// points (every leg's quantity times the largest of its futures price, strike and entry).
double profitTolerance(const PositionEngine& engine);

}  // namespace velmora

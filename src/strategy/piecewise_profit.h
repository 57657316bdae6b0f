#pragma once

// The analysis of a profit over the futures price that is made of consecutive pieces, each a
// straight line between its ends or taken as one: its break-evens, its largest and smallest
// profit with the stretch each holds over, and the probability that it is positive when the
// price is lognormal. The strategy's payoff at expiry and a position's profit at any date are
// such profits; each builds its pieces, and every rule at their edges is the one here.

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace velmora {

// The futures prices an analysis looked at for its extremes.
enum class AnalysisRange {
    wholeLine,   // every price 0 <= x < infinity: the exact payoff at expiry
    gridShown,   // the curve's points only; the curve is not extended, so nothing is unlimited
    curveShort,  // the same, of a curve that ends (at rangeEnd) before the grid's last strike:
                 // its points step by a whole tenth of a strike step that is no multiple of 10
};

// The largest or the smallest profit and where it is reached: from the lowest futures price x
// to xEnd when it is reached over a whole stretch (the first such stretch), at x alone when
// xEnd is not above x. A stretch may begin where the prices analysed begin (`fromStart`: at 0
// at expiry, at the curve's first point) and run on to where they end (`endless`: without bound
// at expiry, a flat last piece; to the curve's last point). When unlimited, profit and x are 0.
struct ProfitExtreme {
    double profit = 0.0;  // signed: a loss is negative
    double x = 0.0;
    bool unlimited = false;  // rises (maximum) or falls (minimum) without bound as x grows
    double xEnd = 0.0;
    bool fromStart = false;
    bool endless = false;
};

// Where an extreme is reached: at one price (x); over a stretch from the start of the prices
// analysed up to xEnd, from x to their end, from x to xEnd, or all of them.
enum class ExtremePlace { at, upTo, from, between, everywhere };
ExtremePlace extremePlace(const ProfitExtreme& extreme);

// Where an extreme's place lies against the prices shown from `low` to `high` (a table's, a
// chart's): within or across them (none), or wholly below or above them. An unlimited extreme
// has no place.
enum class PlaceBeyond { none, below, above };
PlaceBeyond placeBeyond(const ProfitExtreme& extreme, double low, double high);

// Break-evens and extremes of one payoff. `empty` when there was nothing to analyse (no legs,
// fewer than two points, points that all sit at one price, a value that is not a finite
// number): every other field then keeps its default, so no caller can show a number that is
// not one.
struct PayoffAnalysis {
    bool empty = true;
    AnalysisRange range = AnalysisRange::wholeLine;
    double rangeEnd = 0.0;  // curveShort: the curve's last price
    // Ascending, each once: the prices where the profit changes sign, those where it touches
    // zero and turns back without changing sign, and the ends of every stretch where it lies on
    // zero (a stretch's end at 0 or at the edge of the grid excluded).
    std::vector<double> breakEvens;
    ProfitExtreme maxProfit;
    ProfitExtreme maxLoss;  // the smallest profit, negative when it is a loss
};

// A corner of a piecewise linear profit: the price, the profit there and the slope of the line
// above it, up to the next corner or, for the last one, without end.
struct ProfitCorner {
    double x = 0.0;
    double y = 0.0;
    double slope = 0.0;
};

// A piece of the profit over the futures price: from `from` to `to` (the last piece runs to
// infinity), the profit at both ends (for the last one, +-infinity as it heads, or its profit
// when it stays flat), and where it crosses zero when its ends have opposite signs (NaN
// otherwise).
struct ProfitPiece {
    double from = 0.0;
    double to = 0.0;
    double fromY = 0.0;
    double toY = 0.0;
    double root = 0.0;
    bool flat = false;  // the profit does not change along it
};

// Ascending, each once.
std::vector<double> sortedOnce(std::vector<double> xs);

bool oppositeSigns(double a, double b);

// The far end of a last piece that starts at profit y and runs on with `slope`: where it heads,
// or y when it stays flat.
double tailEnd(double y, double slope);

// The pieces of the profit through `corners` (ascending prices, none repeated), each a line to
// the next corner, the last one on without end; each root is the line's, kept on its piece (a
// flat piece whose ends differ in sign, which only rounding can make: its middle).
std::vector<ProfitPiece> linearPieces(std::span<const ProfitCorner> corners);

// The break-evens of a profit made of `pieces` (the first starting where the prices analysed
// start), ascending, each once: every piece's root, and every piece's start but the first where
// the profit is 0 and the pieces on either side are not both flat: where it touches 0, crosses
// it at a corner or ends a stretch on 0.
std::vector<double> breakEvensOf(std::span<const ProfitPiece> pieces);

// Of pieces (at least one), the first whose start has the largest (sign +1) or smallest (sign -1)
// profit; none when the last piece heads that way without bound.
std::optional<std::size_t> extremePiece(std::span<const ProfitPiece> pieces, double sign);

// The largest (sign +1) or smallest (sign -1) profit of linear pieces (at least one): unlimited
// when the last piece heads that way; else the first piece's start that reaches it, moved down to
// the start of the flat stretch it ends, with the stretch it starts (to the start of the first
// piece that is not flat, or on without end).
ProfitExtreme linearExtreme(std::span<const ProfitPiece> pieces, double sign);

// Whether every price and profit of the analysis is a finite number.
bool isFinite(const PayoffAnalysis& analysis);

// The analysis of linear pieces over the whole line (range wholeLine): their break-evens and
// extremes, every one exact; empty when there is no piece or any of them is not a finite
// number.
PayoffAnalysis analyseLinearProfit(std::span<const ProfitPiece> pieces);

// P(X > x) for a lognormal futures price X with mean F and total volatility v > 0: N(d2(x));
// 1 at and below 0, 0 at infinity.
double lognormalAbove(double x, double F, double v);

// The probability that the profit is above 0 when the price is lognormal with mean F and total
// volatility v >= 0: the probability of every piece where it is positive, the piece cut at its
// root, the profit taken as linear between a piece's ends. With v = 0 the price stays at F: 1 or
// 0 by the sign of `profitAtF` (the profit at F as the caller values it). Within [0, 1]; none
// when the sum is not a number.
std::optional<double> positiveProbability(std::span<const ProfitPiece> pieces, double F, double v,
                                          double profitAtF);

// The same under any law of the price without a point mass, given by its tail P(X > x)
// (`above`): the lognormal one above is this with lognormalAbove.
std::optional<double> positiveProbability(std::span<const ProfitPiece> pieces,
                                          const std::function<double(double)>& above);

}  // namespace velmora

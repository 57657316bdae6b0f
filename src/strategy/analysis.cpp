// Break-evens, extremes and probability of profit of a combination's payoff.
#include "strategy/analysis.h"

#include <algorithm>
#include <cmath>

#include "inputs/calc_params.h"
#include "platform/clock.h"
#include "pricing/day_count.h"
#include "strategy/calculation.h"

namespace velmora {
namespace {

// The years from now to the expiry date, counted as the legs count them for their greeks.
double yearsLeft(const CalcParams& p, const SYSTEMTIME& now) {
    return static_cast<double>(daysBetween(p.expiryDate, now)) * kYearsPerDay;
}

double intrinsicValue(const Leg& leg, double x) {
    if (leg.isCall != 0) {
        return x > leg.strike ? x - leg.strike : 0.0;
    }
    return x < leg.strike ? leg.strike - x : 0.0;
}

// The slope of the expiry profit just above x: the calls at or below x rise with it, the puts
// above x fall with it. An integer, so a flat piece is recognised exactly.
std::int64_t slopeAbove(const Combination& combination, double x) {
    std::int64_t slope = 0;
    for (std::int32_t i = 1; i <= combination.legCount(); ++i) {
        const Leg& leg = *combination.legAt(i);
        if (leg.isCall != 0 && leg.strike <= x) {
            slope += leg.signedQuantity();
        } else if (leg.isCall == 0 && leg.strike > x) {
            slope -= leg.signedQuantity();
        }
    }
    return slope;
}

// The pieces of the expiry payoff between its corners at 0 and at every positive strike,
// ascending; the last piece runs to infinity. False when there is no leg or a value is not
// finite.
bool expiryPieces(const Combination& combination, std::vector<ProfitPiece>& pieces) {
    if (combination.legCount() == 0 || !std::isfinite(combination.totalPrice)) {
        return false;
    }
    std::vector<double> xs{0.0};
    for (std::int32_t i = 1; i <= combination.legCount(); ++i) {
        const double strike = combination.legAt(i)->strike;
        if (!std::isfinite(strike)) {
            return false;
        }
        if (strike > 0.0) {
            xs.push_back(strike);
        }
    }
    std::vector<ProfitCorner> corners;
    for (const double x : sortedOnce(std::move(xs))) {
        const double y = expiryProfitAt(combination, x);
        if (!std::isfinite(y)) {
            return false;
        }
        corners.push_back({x, y, static_cast<double>(slopeAbove(combination, x))});
    }
    pieces = linearPieces(corners);
    return true;
}

std::optional<double> probabilityFromPieces(const Combination& combination,
                                            const std::vector<ProfitPiece>& pieces,
                                            const CalcParams& p, const SYSTEMTIME& now) {
    const double F = static_cast<double>(p.price);
    const double sigma = p.volatility;
    if (!(F > 0.0) || !(sigma >= 0.0) || !std::isfinite(sigma)) {
        return std::nullopt;
    }
    const double v = sigma * std::sqrt(yearsLeft(p, now));
    if (!std::isfinite(v)) {
        return std::nullopt;
    }
    return positiveProbability(pieces, F, v, expiryProfitAt(combination, F));
}

// Whether point i lies on zero without both neighbours doing so (a missing neighbour counts as
// one on zero: the grid's edge does not end a stretch).
bool endsZeroRun(std::span<const PayoffPoint> points, std::size_t i) {
    if (points[i].y != 0.0) {
        return false;
    }
    const bool zeroBelow = i == 0 || points[i - 1].y == 0.0;
    const bool zeroAbove = i + 1 == points.size() || points[i + 1].y == 0.0;
    return !(zeroBelow && zeroAbove);
}

double interpolatedRoot(const PayoffPoint& a, const PayoffPoint& b) {
    const double t = a.y / (a.y - b.y);
    return std::clamp(a.x + (b.x - a.x) * t, a.x, b.x);
}

// The extreme at point i, over the run of points with the same profit that it starts.
ProfitExtreme pointExtreme(std::span<const PayoffPoint> points, std::size_t i) {
    std::size_t end = i;
    while (end + 1 < points.size() && points[end + 1].y == points[i].y) {
        ++end;
    }
    ProfitExtreme extreme{points[i].y, points[i].x, false};
    extreme.xEnd = points[end].x;
    extreme.fromStart = i == 0 && end > 0;
    extreme.endless = end + 1 == points.size() && end > i;
    return extreme;
}

}  // namespace

double expiryProfitAt(const Combination& combination, double x) {
    double sum = 0.0;
    for (std::int32_t i = 1; i <= combination.legCount(); ++i) {
        const Leg& leg = *combination.legAt(i);
        sum = static_cast<double>(leg.signedQuantity()) * intrinsicValue(leg, x) + sum;
    }
    return sum - combination.totalPrice;
}

PayoffAnalysis analyseAtExpiry(const Combination& combination) {
    std::vector<ProfitPiece> pieces;
    if (!expiryPieces(combination, pieces)) {
        return {};
    }
    return analyseLinearProfit(pieces);
}

PayoffAnalysis analyseCurve(std::span<const PayoffPoint> points) {
    // Ascending points that begin and end at one price all sit there: no range to speak of.
    if (points.size() < 2 || !(points.front().x < points.back().x)) {
        return {};
    }
    PayoffAnalysis out;
    std::size_t highest = 0;
    std::size_t lowest = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const PayoffPoint& a = points[i];
        if (!std::isfinite(a.x) || !std::isfinite(a.y)) {
            return {};
        }
        highest = a.y > points[highest].y ? i : highest;
        lowest = a.y < points[lowest].y ? i : lowest;
        if (endsZeroRun(points, i)) {
            out.breakEvens.push_back(a.x);
        }
        if (i + 1 < points.size() && oppositeSigns(a.y, points[i + 1].y)) {
            out.breakEvens.push_back(interpolatedRoot(a, points[i + 1]));
        }
    }
    out.empty = false;
    out.range = AnalysisRange::gridShown;
    out.breakEvens = sortedOnce(std::move(out.breakEvens));
    out.maxProfit = pointExtreme(points, highest);
    out.maxLoss = pointExtreme(points, lowest);
    return out;
}

std::optional<double> probabilityOfProfit(const Combination& combination, const CalcParams& params,
                                          const SYSTEMTIME& now) {
    std::vector<ProfitPiece> pieces;
    if (!expiryPieces(combination, pieces) || analyseLinearProfit(pieces).empty) {
        return std::nullopt;
    }
    return probabilityFromPieces(combination, pieces, params, now);
}

bool isAnalysable(const CalcParams& params) {
    return params.volatility >= 0.0 && std::isfinite(params.volatility);
}

StrategyAnalysis analyseStrategy(const Combination& combination, const CalcParams& params,
                                 const SYSTEMTIME& now) {
    StrategyAnalysis out;
    // A combination drawn as no curve or a single point (a grid of 0 or 1 strikes) has nothing
    // the chart shows to analyse: the whole analysis is empty.
    if (combination.curve().size() < 2 || !isAnalysable(params)) {
        return out;
    }
    std::vector<ProfitPiece> pieces;
    if (expiryPieces(combination, pieces)) {
        out.atExpiry = analyseLinearProfit(pieces);
        if (!out.atExpiry.empty) {
            out.probabilityOfProfit = probabilityFromPieces(combination, pieces, params, now);
        }
    }
    out.atDate = analyseCurve(combination.curve());
    if (!out.atDate.empty && params.strikeStep != 0 &&
        combination.curve().back().x < static_cast<double>(highestStrike(params))) {
        out.atDate.range = AnalysisRange::curveShort;
        out.atDate.rangeEnd = combination.curve().back().x;
    }
    return out;
}

StrategyAnalysis analyseStrategy(const Calculation& calculation) {
    return analyseStrategy(calculation.combination, calculation.params, calculation.now);
}

std::optional<double> legImpliedVolatility(const Leg& leg, double price, const CalcParams& p,
                                           const SYSTEMTIME& now) {
    return impliedVolatility(static_cast<double>(p.price), leg.strike, p.rate, yearsLeft(p, now),
                             price, leg.isCall);
}

std::optional<double> probabilityOfProfit(const Combination& combination) {
    return probabilityOfProfit(combination, calcParams(), localNow());
}

StrategyAnalysis analyseStrategy(const Combination& combination) {
    return analyseStrategy(combination, calcParams(), localNow());
}

std::optional<double> legImpliedVolatility(const Leg& leg) {
    return legImpliedVolatility(leg, leg.price);
}

std::optional<double> legImpliedVolatility(const Leg& leg, double price) {
    return legImpliedVolatility(leg, price, calcParams(), localNow());
}

NoVolatility whyNoLegImpliedVolatility(const Leg& leg, double price, const CalcParams& p,
                                       const SYSTEMTIME& now) {
    return whyNoImpliedVolatility(static_cast<double>(p.price), leg.strike, p.rate,
                                  yearsLeft(p, now), price, leg.isCall);
}

NoVolatility whyNoLegImpliedVolatility(const Leg& leg, double price) {
    return whyNoLegImpliedVolatility(leg, price, calcParams(), localNow());
}

}  // namespace velmora

// Break-evens, extremes and probability of profit of a combination's payoff.
#include "strategy/analysis.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "inputs/calc_params.h"
#include "platform/clock.h"
#include "pricing/day_count.h"
#include "pricing/normal.h"
#include "strategy/calculation.h"

namespace velmora {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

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

std::vector<double> sortedOnce(std::vector<double> xs) {
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    return xs;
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

// A corner of the expiry payoff: the price, the profit there and the slope of the piece above.
struct Knot {
    double x;
    double y;
    std::int64_t slope;
};

// The corners of the expiry payoff at 0 and at every positive strike, ascending; the last
// knot's slope runs to infinity. False when there is no leg or a value is not finite.
bool expiryKnots(const Combination& combination, std::vector<Knot>& knots) {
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
    knots.clear();
    for (const double x : sortedOnce(std::move(xs))) {
        const double y = expiryProfitAt(combination, x);
        if (!std::isfinite(y)) {
            return false;
        }
        knots.push_back({x, y, slopeAbove(combination, x)});
    }
    return true;
}

// The piece of the expiry payoff above knot i: it ends at the next knot, or runs to infinity
// heading the way of its slope (its profit stays put when the slope is 0).
struct Piece {
    Knot from;
    double toX;
    double toY;  // the profit at toX; for the last piece only its sign counts
};

Piece pieceAbove(const std::vector<Knot>& knots, std::size_t i) {
    const Knot& a = knots[i];
    if (i + 1 < knots.size()) {
        return {a, knots[i + 1].x, knots[i + 1].y};
    }
    return {a, kInfinity, a.slope != 0 ? static_cast<double>(a.slope) : a.y};
}

// Where a piece whose ends have opposite signs crosses zero, kept on the piece.
double pieceRoot(const Piece& piece) {
    const Knot& a = piece.from;
    if (a.slope == 0) {
        return a.x + (piece.toX - a.x) * 0.5;  // only a rounding difference can get here
    }
    return std::clamp(a.x - a.y / static_cast<double>(a.slope), a.x, piece.toX);
}

bool oppositeSigns(double a, double b) {
    return (a < 0.0 && b > 0.0) || (a > 0.0 && b < 0.0);
}

std::vector<double> knotBreakEvens(const std::vector<Knot>& knots) {
    std::vector<double> out;
    for (std::size_t i = 0; i < knots.size(); ++i) {
        const Knot& a = knots[i];
        // Knot 0 is the first, so a positive knot has a piece below it.
        if (a.x > 0.0 && a.y == 0.0 && !(knots[i - 1].slope == 0 && a.slope == 0)) {
            out.push_back(a.x);  // touches zero, or ends a stretch on zero
        }
        const Piece piece = pieceAbove(knots, i);
        if (oppositeSigns(a.y, piece.toY)) {
            out.push_back(pieceRoot(piece));
        }
    }
    return sortedOnce(std::move(out));
}

// The first knot with the largest (sign +1) or smallest (sign -1) profit, moved down to the start
// of the flat stretch it lies on, with the stretch's end; unlimited when the last piece heads
// that way.
ProfitExtreme knotExtreme(const std::vector<Knot>& knots, double sign) {
    if (sign * static_cast<double>(knots.back().slope) > 0.0) {
        return {0.0, 0.0, true};
    }
    std::size_t best = 0;
    for (std::size_t i = 1; i < knots.size(); ++i) {
        if (sign * knots[i].y > sign * knots[best].y) {
            best = i;
        }
    }
    while (best > 0 && knots[best - 1].slope == 0) {
        --best;
    }
    std::size_t end = best;
    while (end + 1 < knots.size() && knots[end].slope == 0) {
        ++end;
    }
    ProfitExtreme extreme{knots[best].y, knots[best].x, false};
    extreme.xEnd = knots[end].x;
    extreme.endless = knots[end].slope == 0;  // only the last knot's flat piece gets here
    extreme.fromStart = best == 0 && (end > 0 || extreme.endless);
    return extreme;
}

bool isFinite(const PayoffAnalysis& a) {
    const auto finite = [](const ProfitExtreme& e) {
        return std::isfinite(e.profit) && std::isfinite(e.x);
    };
    return finite(a.maxProfit) && finite(a.maxLoss) &&
           std::all_of(a.breakEvens.begin(), a.breakEvens.end(),
                       [](double x) { return std::isfinite(x); });
}

PayoffAnalysis analyseKnots(const std::vector<Knot>& knots) {
    PayoffAnalysis out;
    out.empty = false;
    out.range = AnalysisRange::wholeLine;
    out.breakEvens = knotBreakEvens(knots);
    out.maxProfit = knotExtreme(knots, 1.0);
    out.maxLoss = knotExtreme(knots, -1.0);
    return isFinite(out) ? out : PayoffAnalysis{};
}

// P(F_T > x) for a lognormal F_T with mean F and total volatility v > 0: N(d2(x)).
double probabilityAbove(double x, double F, double v) {
    if (x <= 0.0) {
        return 1.0;
    }
    if (x == kInfinity) {
        return 0.0;
    }
    return normalCdf((std::log(F / x) - v * v * 0.5) / v);
}

// The probability of the pieces where the expiry profit is positive, each cut at its root.
double positiveProbability(const std::vector<Knot>& knots, double F, double v) {
    double total = 0.0;
    for (std::size_t i = 0; i < knots.size(); ++i) {
        const Piece piece = pieceAbove(knots, i);
        const double y = piece.from.y;
        double lo = piece.from.x;
        double hi = piece.toX;
        if (y > 0.0) {
            hi = piece.toY < 0.0 ? pieceRoot(piece) : hi;
        } else if (piece.toY > 0.0) {
            lo = y < 0.0 ? pieceRoot(piece) : lo;
        } else {
            continue;
        }
        total += probabilityAbove(lo, F, v) - probabilityAbove(hi, F, v);
    }
    return total;
}

std::optional<double> probabilityFromKnots(const Combination& combination,
                                           const std::vector<Knot>& knots, const CalcParams& p,
                                           const SYSTEMTIME& now) {
    const double F = static_cast<double>(p.price);
    const double sigma = p.volatility;
    if (!(F > 0.0) || !(sigma >= 0.0) || !std::isfinite(sigma)) {
        return std::nullopt;
    }
    const double v = sigma * std::sqrt(yearsLeft(p, now));
    if (!std::isfinite(v)) {
        return std::nullopt;
    }
    if (v == 0.0) {
        return expiryProfitAt(combination, F) > 0.0 ? 1.0 : 0.0;
    }
    const double pop = positiveProbability(knots, F, v);
    if (!std::isfinite(pop)) {
        return std::nullopt;
    }
    return std::clamp(pop, 0.0, 1.0);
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
    std::vector<Knot> knots;
    if (!expiryKnots(combination, knots)) {
        return {};
    }
    return analyseKnots(knots);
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
    std::vector<Knot> knots;
    if (!expiryKnots(combination, knots) || analyseKnots(knots).empty) {
        return std::nullopt;
    }
    return probabilityFromKnots(combination, knots, params, now);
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
    std::vector<Knot> knots;
    if (expiryKnots(combination, knots)) {
        out.atExpiry = analyseKnots(knots);
        if (!out.atExpiry.empty) {
            out.probabilityOfProfit = probabilityFromKnots(combination, knots, params, now);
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

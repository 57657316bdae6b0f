#include "position/position_analysis.h"

#include <algorithm>
#include <cmath>

#include "position/front_law.h"
#include "position/payoff_profile.h"

namespace velmora {
namespace {

constexpr double kGoldenSection = 0.6180339887498949;
constexpr double kNegligibleProbability = 1e-9;
// Extremes inside the range are refined to this fraction of the front futures price.
constexpr double kRefinedPrice = 1e-9;

// Golden-section search for the largest sign * profit on [a, b], down to `tolerance`.
ProfitExtreme goldenSection(const PositionEngine& engine, const DateTerms& terms, double a,
                            double b, double sign, double tolerance) {
    double c = b - (b - a) * kGoldenSection;
    double d = a + (b - a) * kGoldenSection;
    double fc = sign * engine.profitPoints(terms, c);
    double fd = sign * engine.profitPoints(terms, d);
    for (int k = 0; k < 200 && b - a > tolerance; ++k) {
        if (fc >= fd) {
            b = d;
            d = c;
            fd = fc;
            c = b - (b - a) * kGoldenSection;
            fc = sign * engine.profitPoints(terms, c);
        } else {
            a = c;
            c = d;
            fc = fd;
            d = a + (b - a) * kGoldenSection;
            fd = sign * engine.profitPoints(terms, d);
        }
    }
    return fc >= fd ? ProfitExtreme{sign * fc, c, false} : ProfitExtreme{sign * fd, d, false};
}

// The extreme of a sampled profile: unlimited by the slope beyond the grid; else the largest
// (sign +1) or smallest (sign -1) profit of the grid's points, taking profits within rounding of
// it as equal. Where the points on it around the best one lie between points off it, the profit
// is refined between those two, and a peak found above them all by more than rounding is the
// extreme, at one price (a point on the strike and one a unit in the last place away never stop
// the search). Otherwise the extreme is named at the lowest price on it: the first stretch of
// points on it, with the profit there (the price and the profit always belong together), from
// the range start when it starts there and without end when it runs on into a flat tail.
ProfitExtreme sampledExtreme(const PositionEngine& engine, const DateTerms& terms,
                             const PayoffProfile& profile, double sign) {
    const std::vector<ProfitPiece>& pieces = profile.pieces;
    const std::optional<std::size_t> best = extremePiece(pieces, sign);
    if (!best) {
        return {0.0, 0.0, true};
    }
    const double eps = profitTolerance(engine);
    const double top = pieces[*best].fromY;
    const auto on = [&](std::size_t i) { return sign * (top - pieces[i].fromY) <= eps; };
    std::size_t low = *best;
    std::size_t high = *best;
    while (low > 0 && on(low - 1)) {
        --low;
    }
    while (high + 1 < pieces.size() && on(high + 1)) {
        ++high;
    }
    if (low > 0 && high + 1 < pieces.size()) {
        ProfitExtreme refined =
            goldenSection(engine, terms, pieces[low - 1].from, pieces[high + 1].from, sign,
                          kRefinedPrice * engine.frontPrice());
        if (sign * (refined.profit - top) > eps) {
            refined.xEnd = refined.x;
            return refined;
        }
    }
    std::size_t start = 0;
    while (!on(start)) {
        ++start;
    }
    std::size_t end = start;
    while (end + 1 < pieces.size() && on(end + 1)) {
        ++end;
    }
    ProfitExtreme extreme{pieces[start].fromY, pieces[start].from, false};
    extreme.xEnd = pieces[end].from;
    extreme.endless = end + 1 == pieces.size() && pieces[end].flat;
    extreme.fromStart = start == 0 && (end > 0 || extreme.endless);
    return extreme;
}

// The probability of the stretches where the profit stays on `extreme` (points; sign +1 a
// maximum, -1 a minimum) within rounding, each wider than `narrowest`: pieces one unit in the
// last place long are points, not stretches. None where there is no such stretch.
std::optional<double> stretchProbability(const PayoffProfile& profile, const PriceLaw& law,
                                         double extreme, double sign, double eps,
                                         double narrowest) {
    const std::vector<ProfitPiece>& pieces = profile.pieces;
    const auto on = [&](const ProfitPiece& p) {
        return sign * (extreme - p.fromY) <= eps && sign * (extreme - p.toY) <= eps &&
               p.to > p.from;
    };
    double total = 0.0;
    bool found = false;
    for (std::size_t i = 0; i < pieces.size();) {
        if (!on(pieces[i])) {
            ++i;
            continue;
        }
        std::size_t last = i;
        while (last + 1 < pieces.size() && on(pieces[last + 1])) {
            ++last;
        }
        if (pieces[last].to - pieces[i].from > narrowest) {
            total += law.between(pieces[i].from, pieces[last].to);
            found = true;
        }
        i = last + 1;
    }
    if (!found) {
        return std::nullopt;
    }
    return std::clamp(total, 0.0, 1.0);
}

// The prices the expectation's panels must end at: every piece's start.
std::vector<double> breakpoints(const PayoffProfile& profile) {
    std::vector<double> xs;
    for (const ProfitPiece& p : profile.pieces) {
        xs.push_back(p.from);
    }
    return xs;
}

// The law's numbers, with the payoff's extremes still in points.
void addProbabilities(const PositionEngine& engine, const DateTerms& terms,
                      const PayoffProfile& profile, PositionAnalysis& out) {
    const std::optional<PriceLaw> found = frontLaw(engine, terms.date);
    if (!found) {
        return;
    }
    const PriceLaw& law = *found;
    const double m = engine.multiplier();
    const double F = engine.frontPrice();
    // A law all at F: the sign of the profit there, as the position values it.
    if (law.isPoint()) {
        out.probabilityOfProfit = engine.profitPoints(terms, F) > 0.0 ? 1.0 : 0.0;
    } else {
        out.probabilityOfProfit =
            positiveProbability(profile.pieces, [&](double x) { return law.above(x); });
    }
    out.probabilityBelowRange = 1.0 - law.above(engine.rangeStart());
    if (out.probabilityBelowRange < kNegligibleProbability) {
        const double expected =
            law.expectation([&](double x) { return engine.profitPoints(terms, x); },
                            engine.rangeStart(), breakpoints(profile));
        if (std::isfinite(expected * m)) {
            out.expectedProfit = expected * m;
        }
    }
    const double eps = profitTolerance(engine);
    const double narrowest = kRefinedPrice * F;
    const PayoffAnalysis& payoff = out.payoff;
    if (!payoff.maxProfit.unlimited) {
        out.maxProfitProbability =
            stretchProbability(profile, law, payoff.maxProfit.profit, 1.0, eps, narrowest);
    }
    if (!payoff.maxLoss.unlimited) {
        out.maxLossProbability =
            stretchProbability(profile, law, payoff.maxLoss.profit, -1.0, eps, narrowest);
    }
}

// Exact where the profile is piecewise linear; else the break-evens of its pieces, and extremes
// refined between its points.
PayoffAnalysis payoffOf(const PositionEngine& engine, const DateTerms& terms,
                        const PayoffProfile& profile) {
    if (profile.exact) {
        return analyseLinearProfit(profile.pieces);
    }
    PayoffAnalysis out;
    out.empty = false;
    out.range = AnalysisRange::wholeLine;
    out.breakEvens = breakEvensOf(profile.pieces);
    out.maxProfit = sampledExtreme(engine, terms, profile, 1.0);
    out.maxLoss = sampledExtreme(engine, terms, profile, -1.0);
    return isFinite(out) ? out : PayoffAnalysis{};
}

}  // namespace

std::optional<PositionAnalysis> analysePosition(const PositionEngine& engine, const SYSTEMTIME& d) {
    const std::optional<DateTerms> terms = engine.termsAt(d);
    if (!terms) {
        return std::nullopt;
    }
    PositionAnalysis out;
    out.date = d;
    out.rangeStart = engine.rangeStart();
    const PayoffProfile profile = payoffProfile(engine, *terms);
    out.exact = profile.exact;
    if (!profile.finite) {
        return out;
    }
    out.payoff = payoffOf(engine, *terms, profile);
    if (out.payoff.empty) {
        return out;
    }
    addProbabilities(engine, *terms, profile, out);
    // The profits in money; a multiplier of 1 leaves every bit as it is. Money that is no longer
    // a number leaves nothing to show.
    const double m = engine.multiplier();
    out.payoff.maxProfit.profit = out.payoff.maxProfit.profit * m;
    out.payoff.maxLoss.profit = out.payoff.maxLoss.profit * m;
    if (!isFinite(out.payoff)) {
        out.payoff = PayoffAnalysis{};
        out.maxProfitProbability.reset();
        out.maxLossProbability.reset();
    }
    return out;
}

PositionAnalysis analysePosition(const PositionEngine& engine) {
    return *analysePosition(engine, engine.frontExpiryDate());
}

}  // namespace velmora

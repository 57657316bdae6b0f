#include "position/position_analysis.h"

#include <algorithm>
#include <cmath>

#include "position/futures_law.h"
#include "position/payoff_profile.h"
#include "pricing/day_count.h"

namespace velmora {
namespace {

constexpr double kGoldenSection = 0.6180339887498949;
constexpr double kNegligibleProbability = 1e-9;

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

// The extreme of a sampled profile: unlimited by the slope beyond the grid; else the first grid
// point that reaches it, refined between its neighbours when both lie below it, or moved down to
// the start of the stretch that stays on it within rounding (the profit there is the one given:
// the price and the profit always belong together).
ProfitExtreme sampledExtreme(const PositionEngine& engine, const DateTerms& terms,
                             const PayoffProfile& profile, double sign) {
    const std::vector<ProfitPiece>& pieces = profile.pieces;
    const std::optional<std::size_t> first = extremePiece(pieces, sign);
    if (!first) {
        return {0.0, 0.0, true};
    }
    std::size_t best = *first;
    const double eps = profitTolerance(engine);
    const double y = pieces[best].fromY;
    const bool peak = best > 0 && best + 1 < pieces.size() &&
                      sign * (y - pieces[best - 1].fromY) > eps &&
                      sign * (y - pieces[best + 1].fromY) > eps;
    if (peak) {
        const ProfitExtreme refined =
            goldenSection(engine, terms, pieces[best - 1].from, pieces[best + 1].from, sign,
                          1e-9 * engine.frontPrice());
        if (sign * refined.profit >= sign * y) {
            return refined;
        }
        return {y, pieces[best].from, false};
    }
    while (best > 0 && std::fabs(pieces[best - 1].fromY - y) <= eps) {
        --best;
    }
    return {pieces[best].fromY, pieces[best].from, false};
}

// The probability of the stretches where the profit stays on `extreme` (in points) within
// rounding; none when there is no such stretch.
std::optional<double> stretchProbability(const PayoffProfile& profile, const FuturesLaw& law,
                                         double extreme, double eps) {
    double total = 0.0;
    bool found = false;
    for (const ProfitPiece& p : profile.pieces) {
        if (std::fabs(p.fromY - extreme) <= eps && std::fabs(p.toY - extreme) <= eps &&
            p.to > p.from) {
            total += law.between(p.from, p.to);
            found = true;
        }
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

FuturesLaw lawAt(const PositionEngine& engine, const SYSTEMTIME& d) {
    const double years = static_cast<double>(daysBetween(engine.now(), d)) * kYearsPerDay;
    return FuturesLaw(engine.frontPrice(), engine.frontVolatility() * std::sqrt(years));
}

// The law's numbers, with the payoff's extremes still in points.
void addProbabilities(const PositionEngine& engine, const DateTerms& terms,
                      const PayoffProfile& profile, PositionAnalysis& out) {
    const FuturesLaw law = lawAt(engine, terms.date);
    if (!std::isfinite(law.totalVolatility())) {
        return;
    }
    const double m = engine.multiplier();
    const double F = engine.frontPrice();
    out.probabilityOfProfit = positiveProbability(profile.pieces, F, law.totalVolatility(),
                                                  engine.profitPoints(terms, F));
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
    const PayoffAnalysis& payoff = out.payoff;
    if (!payoff.maxProfit.unlimited) {
        out.maxProfitProbability = stretchProbability(profile, law, payoff.maxProfit.profit, eps);
    }
    if (!payoff.maxLoss.unlimited) {
        out.maxLossProbability = stretchProbability(profile, law, payoff.maxLoss.profit, eps);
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

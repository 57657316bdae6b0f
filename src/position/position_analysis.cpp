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

std::vector<double> sortedOnce(std::vector<double> xs) {
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    return xs;
}

// Every root, and every price where the profit touches 0 or ends a stretch on 0 (the range
// start excluded): the pieces on either side of such a price are not both flat.
std::vector<double> breakEvens(const PayoffProfile& profile) {
    std::vector<double> out;
    const std::vector<ProfitPiece>& pieces = profile.pieces;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const ProfitPiece& p = pieces[i];
        if (i > 0 && p.fromY == 0.0 && !(pieces[i - 1].flat && p.flat)) {
            out.push_back(p.from);
        }
        if (!std::isnan(p.root)) {
            out.push_back(p.root);
        }
    }
    return sortedOnce(std::move(out));
}

// The largest (sign +1) or smallest (sign -1) profit of a piecewise linear profile: the first
// corner that reaches it, moved down to the start of the flat stretch it ends; unlimited when
// the last piece heads that way.
ProfitExtreme exactExtreme(const PayoffProfile& profile, double sign) {
    const std::vector<ProfitPiece>& pieces = profile.pieces;
    if (sign * profile.slopes.back() > 0.0) {
        return {0.0, 0.0, true};
    }
    std::size_t best = 0;
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        if (sign * pieces[i].fromY > sign * pieces[best].fromY) {
            best = i;
        }
    }
    while (best > 0 && profile.slopes[best - 1] == 0.0) {
        --best;
    }
    // The flat stretch it starts, as the analysis at expiry names it: to the start of the first
    // piece that is not flat, or on without end.
    std::size_t end = best;
    while (end + 1 < pieces.size() && profile.slopes[end] == 0.0) {
        ++end;
    }
    ProfitExtreme extreme{pieces[best].fromY, pieces[best].from, false};
    extreme.xEnd = pieces[end].from;
    extreme.endless = profile.slopes[end] == 0.0;
    extreme.fromStart = best == 0 && (end > 0 || extreme.endless);
    return extreme;
}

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
    if (sign * pieces.back().toY == HUGE_VAL) {
        return {0.0, 0.0, true};
    }
    std::size_t best = 0;
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        if (sign * pieces[i].fromY > sign * pieces[best].fromY) {
            best = i;
        }
    }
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

// The probability of the prices where the profit is above 0, each piece cut at its root.
double positiveProbability(const PayoffProfile& profile, const FuturesLaw& law) {
    double total = 0.0;
    for (const ProfitPiece& p : profile.pieces) {
        double lo = p.from;
        double hi = p.to;
        if (p.fromY > 0.0) {
            hi = p.toY < 0.0 ? p.root : hi;
        } else if (p.toY > 0.0) {
            lo = p.fromY < 0.0 ? p.root : lo;
        } else {
            continue;
        }
        total += law.between(lo, hi);
    }
    return total;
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
    if (law.isPoint()) {
        out.probabilityOfProfit = engine.profitPoints(terms, F) > 0.0 ? 1.0 : 0.0;
    } else {
        const double pop = positiveProbability(profile, law);
        if (std::isfinite(pop)) {
            out.probabilityOfProfit = std::clamp(pop, 0.0, 1.0);
        }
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
    const PayoffAnalysis& payoff = out.payoff;
    if (!payoff.maxProfit.unlimited) {
        out.maxProfitProbability = stretchProbability(profile, law, payoff.maxProfit.profit, eps);
    }
    if (!payoff.maxLoss.unlimited) {
        out.maxLossProbability = stretchProbability(profile, law, payoff.maxLoss.profit, eps);
    }
}

bool isFinite(const PayoffAnalysis& a) {
    const auto finite = [](const ProfitExtreme& e) {
        return std::isfinite(e.profit) && std::isfinite(e.x);
    };
    return finite(a.maxProfit) && finite(a.maxLoss) &&
           std::all_of(a.breakEvens.begin(), a.breakEvens.end(),
                       [](double x) { return std::isfinite(x); });
}

PayoffAnalysis payoffOf(const PositionEngine& engine, const DateTerms& terms,
                        const PayoffProfile& profile) {
    PayoffAnalysis out;
    out.empty = false;
    out.range = AnalysisRange::wholeLine;
    out.breakEvens = breakEvens(profile);
    if (profile.exact) {
        out.maxProfit = exactExtreme(profile, 1.0);
        out.maxLoss = exactExtreme(profile, -1.0);
    } else {
        out.maxProfit = sampledExtreme(engine, terms, profile, 1.0);
        out.maxLoss = sampledExtreme(engine, terms, profile, -1.0);
    }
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

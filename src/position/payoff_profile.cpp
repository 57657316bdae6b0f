#include "position/payoff_profile.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "pricing/bracketed_root.h"

namespace velmora {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Roots and extremes are refined to this fraction of the front futures price, a root in at most
// this many profits.
constexpr double kPriceTolerance = 1e-9;
constexpr int kMostRootEvaluations = 200;
// Beyond 8 total volatilities (and the drift of half its square) from the strike both of the
// model's deviates lie past the normal tails' cut-off at 7: the option is worth its discounted
// intrinsic value there, exactly linear in the price.
constexpr double kZoneDeviations = 8.0;
constexpr double kPointsPerVolatility = 16.0;
constexpr double kFewestZonePoints = 256.0;
constexpr double kMostZonePoints = 1024.0;
constexpr double kWidestLogSpan = 700.0;  // e^700 is still a double
// Profits this fraction of the position's size apart are one (see profitTolerance).
constexpr double kProfitRounding = 1e-9;

// Keeps the prices that lie in the engine's range.
std::vector<double> inRange(const PositionEngine& engine, std::vector<double> xs) {
    std::erase_if(xs, [&](double x) { return !engine.inRange(x); });
    return sortedOnce(std::move(xs));
}

bool allFinite(const std::vector<double>& values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// The front price of every corner of a piecewise linear profit: the range start and each
// option's strike.
std::vector<double> cornerPrices(const PositionEngine& engine) {
    std::vector<double> xs{engine.rangeStart()};
    for (const ResolvedLeg& leg : engine.legs()) {
        if (leg.kind != LegKind::future) {
            xs.push_back(engine.frontPriceFor(leg.expiry, leg.strike));
        }
    }
    return inRange(engine, std::move(xs));
}

// The slope of the profit just above x when nothing is alive: per expiry, the calls at or below
// x rise with their futures price, the puts above it fall, every future rises; each expiry's
// whole count times dF_i/dx, so that a flat piece is recognised exactly.
double slopeAbove(const PositionEngine& engine, double x) {
    std::vector<double> counts(engine.expiryCount(), 0.0);
    for (const ResolvedLeg& leg : engine.legs()) {
        const double corner = engine.frontPriceFor(leg.expiry, leg.strike);
        if (leg.kind == LegKind::future || (leg.kind == LegKind::call && corner <= x)) {
            counts[leg.expiry] += leg.quantity;
        } else if (leg.kind == LegKind::put && corner > x) {
            counts[leg.expiry] -= leg.quantity;
        }
    }
    double slope = 0.0;
    for (std::size_t e = 0; e < counts.size(); ++e) {
        slope = slope + engine.priceSlope(e) * counts[e];
    }
    return slope;
}

PayoffProfile exactProfile(const PositionEngine& engine, const DateTerms& terms) {
    PayoffProfile out;
    out.exact = true;
    const std::vector<double> xs = cornerPrices(engine);
    std::vector<double> ys;
    for (const double x : xs) {
        ys.push_back(engine.profitPoints(terms, x));
    }
    out.finite = !xs.empty() && allFinite(xs) && allFinite(ys) && std::isfinite(engine.premium());
    if (!out.finite) {
        return out;
    }
    std::vector<ProfitCorner> corners;
    corners.reserve(xs.size());
    for (std::size_t i = 0; i < xs.size(); ++i) {
        corners.push_back({xs[i], ys[i], slopeAbove(engine, xs[i])});
    }
    out.pieces = linearPieces(corners);
    return out;
}

// The grid of a sampled profile (see PayoffProfile).
std::vector<double> sampleGrid(const PositionEngine& engine, const DateTerms& terms) {
    std::vector<double> xs = cornerPrices(engine);
    xs.push_back(engine.frontPrice());
    for (std::size_t i = 0; i < engine.legs().size(); ++i) {
        const ResolvedLeg& leg = engine.legs()[i];
        const double v = terms.legs[i].alive ? terms.legs[i].black.v : 0.0;
        if (leg.kind == LegKind::future || !(v > 0.0)) {
            continue;
        }
        const double half = std::min(kZoneDeviations * v + v * v * 0.5, kWidestLogSpan);
        const double n = std::floor(std::clamp(kFewestZonePoints + kPointsPerVolatility * v,
                                               kFewestZonePoints, kMostZonePoints));
        const double logStrike = std::log(leg.strike);
        for (double k = 0.0; k <= n; k += 1.0) {
            const double F = std::exp(logStrike - half + 2.0 * half * (k / n));
            xs.push_back(engine.frontPriceFor(leg.expiry, F));
        }
    }
    xs = inRange(engine, std::move(xs));
    if (!xs.empty()) {
        xs.push_back(xs.back() * 2.0);
    }
    return inRange(engine, std::move(xs));
}

// The slope of the profit beyond the grid: every alive call grows with its discounted futures
// price, every expired call and every future with its futures price; per expiry a whole count
// (times the discount factor), so that legs that cancel give exactly 0. Under an American model
// with a positive rate an alive call that deep in the money is exercised (its critical price lies
// within some 6 total volatilities of the strike unless rT is below 1e-14): it grows with its
// futures price itself.
double slopeBeyond(const PositionEngine& engine, const DateTerms& terms) {
    const bool exercised =
        engine.valuationModel() != PricingModel::black && engine.valuationRate() > 0.0;
    const std::size_t expiries = engine.expiryCount();
    std::vector<double> alive(expiries, 0.0);
    std::vector<double> other(expiries, 0.0);
    std::vector<double> discount(expiries, 0.0);
    for (std::size_t i = 0; i < engine.legs().size(); ++i) {
        const ResolvedLeg& leg = engine.legs()[i];
        if (leg.kind == LegKind::put) {
            continue;
        }
        if (leg.kind == LegKind::call && terms.legs[i].alive && !exercised) {
            alive[leg.expiry] += leg.quantity;
            discount[leg.expiry] = terms.legs[i].black.D;
        } else {
            other[leg.expiry] += leg.quantity;
        }
    }
    double slope = 0.0;
    for (std::size_t e = 0; e < alive.size(); ++e) {
        slope = slope + engine.priceSlope(e) * (alive[e] * discount[e] + other[e]);
    }
    return slope;
}

// Bisection of [a, b], where the profit has opposite signs at the ends (ya at a), down to
// `tolerance`: the middle of the last bracket, or the first middle where the profit is 0 or not a
// number. The solver's bracket starts at its negative end, so a profit falling from a positive ya
// is bisected negated.
double refineRoot(const PositionEngine& engine, const DateTerms& terms, double a, double ya,
                  double b, double tolerance) {
    const double middle = a + (b - a) * 0.5;
    if (!(b - a > tolerance)) {
        return middle;
    }
    const double sign = ya < 0.0 ? 1.0 : -1.0;
    int evaluations = 0;
    return bracketedRoot([&](double x) { return RootSample{sign * engine.profitPoints(terms, x)}; },
                         a, b, middle, {0.0, tolerance}, kMostRootEvaluations, evaluations);
}

PayoffProfile sampledProfile(const PositionEngine& engine, const DateTerms& terms) {
    PayoffProfile out;
    const std::vector<double> xs = sampleGrid(engine, terms);
    std::vector<double> ys;
    ys.reserve(xs.size());
    for (const double x : xs) {
        ys.push_back(engine.profitPoints(terms, x));
    }
    const double slope = slopeBeyond(engine, terms);
    out.finite = !xs.empty() && allFinite(ys) && std::isfinite(slope);
    if (!out.finite) {
        return out;
    }
    const double tolerance = kPriceTolerance * engine.frontPrice();
    for (std::size_t i = 0; i < xs.size(); ++i) {
        const bool last = i + 1 == xs.size();
        ProfitPiece p{xs[i], last ? kInfinity : xs[i + 1],
                      ys[i], last ? tailEnd(ys[i], slope) : ys[i + 1],
                      kNaN,  last ? slope == 0.0 : ys[i] == ys[i + 1]};
        if (oppositeSigns(p.fromY, p.toY)) {
            p.root = last ? p.from - p.fromY / slope
                          : refineRoot(engine, terms, p.from, p.fromY, p.to, tolerance);
        }
        out.pieces.push_back(p);
    }
    return out;
}

}  // namespace

bool nothingAlive(const DateTerms& terms) {
    return std::none_of(terms.legs.begin(), terms.legs.end(),
                        [](const LegAtDate& at) { return at.alive; });
}

PayoffProfile payoffProfile(const PositionEngine& engine, const DateTerms& terms) {
    return nothingAlive(terms) ? exactProfile(engine, terms) : sampledProfile(engine, terms);
}

double profitTolerance(const PositionEngine& engine) {
    double size = 0.0;
    for (const ResolvedLeg& leg : engine.legs()) {
        const double F = engine.expiry(leg.expiry).futuresPrice;
        size += std::fabs(leg.quantity) * std::max({F, leg.strike, std::fabs(leg.entry)});
    }
    return kProfitRounding * size;
}

}  // namespace velmora

// Break-evens, extremes and the probability of profit of a profit made of pieces.
#include "strategy/piecewise_profit.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "pricing/normal.h"

namespace velmora {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Marks a piece without a root; it equals nothing, itself included, so test it with std::isnan.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

// Merges exactly equal values only. A NaN would break the ordering std::sort relies on, so callers
// keep it out.
std::vector<double> sortedOnce(std::vector<double> xs) {
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    return xs;
}

// Zero has no sign here, so a profit that is zero at a corner gets no root; breakEvensOf picks it
// up from the corner.
bool oppositeSigns(double a, double b) {
    return (a < 0.0 && b > 0.0) || (a > 0.0 && b < 0.0);
}

double tailEnd(double y, double slope) {
    if (slope > 0.0) {
        return kInfinity;
    }
    return slope < 0.0 ? -kInfinity : y;
}

// Corners come in ascending x, each with the slope to its right; the last piece runs to infinity.
// A call bought at strike 100 for 5 has corners (0, -5, slope 0) and (100, -5, slope 1), and its
// second piece gets the root 100 + 5 / 1 = 105.
std::vector<ProfitPiece> linearPieces(std::span<const ProfitCorner> corners) {
    std::vector<ProfitPiece> pieces;
    pieces.reserve(corners.size());
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const ProfitCorner& c = corners[i];
        const bool last = i + 1 == corners.size();
        ProfitPiece p{c.x,  last ? kInfinity : corners[i + 1].x,
                      c.y,  last ? tailEnd(c.y, c.slope) : corners[i + 1].y,
                      kNaN, c.slope == 0.0};
        if (oppositeSigns(p.fromY, p.toY)) {
            // Neighbouring corners can differ in sign although the slope is 0; the midpoint then
            // avoids a division by zero. The clamp holds a rounded root inside its piece.
            p.root = c.slope == 0.0 ? p.from + (p.to - p.from) * 0.5
                                    : std::clamp(p.from - p.fromY / c.slope, p.from, p.to);
        }
        pieces.push_back(p);
    }
    return pieces;
}

std::vector<double> breakEvensOf(std::span<const ProfitPiece> pieces) {
    std::vector<double> out;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const ProfitPiece& p = pieces[i];
        // A zero between two flat pieces is interior to a level stretch and is skipped, while the
        // stretch's borders with sloping pieces count. The very first corner is never a break-even
        // by itself.
        if (i > 0 && p.fromY == 0.0 && !(pieces[i - 1].flat && p.flat)) {
            out.push_back(p.from);
        }
        if (!std::isnan(p.root)) {
            out.push_back(p.root);
        }
    }
    return sortedOnce(std::move(out));
}

// A sign of 1 seeks the maximum, -1 the minimum. Comparing starts is enough, since a piece ends
// where the next begins and the tail is checked first. Ties keep the leftmost piece; pieces must
// not be empty.
std::optional<std::size_t> extremePiece(std::span<const ProfitPiece> pieces, double sign) {
    if (sign * pieces.back().toY == kInfinity) {
        return std::nullopt;
    }
    std::size_t best = 0;
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        if (sign * pieces[i].fromY > sign * pieces[best].fromY) {
            best = i;
        }
    }
    return best;
}

ProfitExtreme linearExtreme(std::span<const ProfitPiece> pieces, double sign) {
    const std::optional<std::size_t> first = extremePiece(pieces, sign);
    if (!first) {
        return {0.0, 0.0, true};
    }
    std::size_t best = *first;
    // Widens the extreme over adjoining flat pieces by their flag rather than by equal profits,
    // which rounding may set slightly apart.
    while (best > 0 && pieces[best - 1].flat) {
        --best;
    }
    std::size_t end = best;
    while (end + 1 < pieces.size() && pieces[end].flat) {
        ++end;
    }
    ProfitExtreme extreme{pieces[best].fromY, pieces[best].from, false};
    extreme.xEnd = pieces[end].from;
    extreme.endless = pieces[end].flat;  // only the last piece, flat, gets here
    extreme.fromStart = best == 0 && (end > 0 || extreme.endless);
    return extreme;
}

// A spread with corners (0, -4), (100, -4) and (110, 6), level outside 100 to 110, has its largest
// loss upTo 100 and its largest profit from 110.
ExtremePlace extremePlace(const ProfitExtreme& extreme) {
    if (extreme.endless) {
        return extreme.fromStart ? ExtremePlace::everywhere : ExtremePlace::from;
    }
    if (!(extreme.xEnd > extreme.x)) {
        return ExtremePlace::at;
    }
    return extreme.fromStart ? ExtremePlace::upTo : ExtremePlace::between;
}

// Tells on which side of low..high the extreme lies entirely; a partial overlap gives none. An
// open stretch has no right end, so it can't be below.
PlaceBeyond placeBeyond(const ProfitExtreme& extreme, double low, double high) {
    if (extreme.unlimited) {
        return PlaceBeyond::none;
    }
    const ExtremePlace place = extremePlace(extreme);
    const bool open = place == ExtremePlace::from || place == ExtremePlace::everywhere;
    const double last =
        place == ExtremePlace::upTo || place == ExtremePlace::between ? extreme.xEnd : extreme.x;
    if (!open && last < low) {
        return PlaceBeyond::below;
    }
    return extreme.x > high ? PlaceBeyond::above : PlaceBeyond::none;
}

bool isFinite(const PayoffAnalysis& analysis) {
    const auto finite = [](const ProfitExtreme& e) {
        return std::isfinite(e.profit) && std::isfinite(e.x);
    };
    return finite(analysis.maxProfit) && finite(analysis.maxLoss) &&
           std::all_of(analysis.breakEvens.begin(), analysis.breakEvens.end(),
                       [](double x) { return std::isfinite(x); });
}

// The empty check must come first, as extremePiece reads the last piece. An unlimited extreme
// carries zeros and so passes isFinite; other non-finite results give an empty analysis.
PayoffAnalysis analyseLinearProfit(std::span<const ProfitPiece> pieces) {
    if (pieces.empty()) {
        return {};
    }
    PayoffAnalysis out;
    out.empty = false;
    out.range = AnalysisRange::wholeLine;
    out.breakEvens = breakEvensOf(pieces);
    out.maxProfit = linearExtreme(pieces, 1.0);
    out.maxLoss = linearExtreme(pieces, -1.0);
    return isFinite(out) ? out : PayoffAnalysis{};
}

// Chance that a lognormal price with mean F and total volatility v ends above x. v must not be 0,
// as it divides; for F = x = 100 and v = 0.2 the argument is -0.1, about 0.46.
double lognormalAbove(double x, double F, double v) {
    if (x <= 0.0) {
        return 1.0;
    }
    if (x == kInfinity) {
        return 0.0;
    }
    return normalCdf((std::log(F / x) - v * v * 0.5) / v);
}

std::optional<double> positiveProbability(std::span<const ProfitPiece> pieces, double F, double v,
                                          double profitAtF) {
    // Without volatility the price stays at F, so the chance is all or nothing, and a profit of
    // exactly 0 counts as none.
    if (v == 0.0) {
        return profitAtF > 0.0 ? 1.0 : 0.0;
    }
    return positiveProbability(pieces, [F, v](double x) { return lognormalAbove(x, F, v); });
}

std::optional<double> positiveProbability(std::span<const ProfitPiece> pieces,
                                          const std::function<double(double)>& above) {
    double total = 0.0;
    for (const ProfitPiece& p : pieces) {
        double lo = p.from;
        double hi = p.to;
        // Cuts the piece down to its profitable part. Ends of opposite sign need a root; a NaN
        // there would make the total NaN and the result nullopt.
        if (p.fromY > 0.0) {
            hi = p.toY < 0.0 ? p.root : hi;
        } else if (p.toY > 0.0) {
            lo = p.fromY < 0.0 ? p.root : lo;
        } else {
            continue;
        }
        total += above(lo) - above(hi);
    }
    if (!std::isfinite(total)) {
        return std::nullopt;
    }
    // Rounding in the summed differences can stray just outside 0 to 1.
    return std::clamp(total, 0.0, 1.0);
}

}  // namespace velmora

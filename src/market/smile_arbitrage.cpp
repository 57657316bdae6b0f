/*
 * Looks for arbitrage within one smile, among raw quotes and between expiries. The two smile
 * checks walk an even grid in log-moneyness and merge neighbouring failures into spans, differing
 * only in the test they hand to the shared scan. The quote check works on strikes instead,
 * repricing each point as an undiscounted call and comparing triples, so it needs the points in
 * increasing strike order.
 */
#include "market/smile_arbitrage.h"

#include <algorithm>
#include <cmath>

#include "market/svi_fit.h"
#include "pricing/black.h"

namespace velmora {
namespace {

// Runs of grid points where `bad` holds, as spans.
template <class Bad>
std::vector<ArbitrageSpan> badRuns(double low, double high, double F, Bad bad) {
    std::vector<ArbitrageSpan> spans;
    std::optional<double> start;
    double last = low;
    for (int i = 0; i < kButterflyGrid; ++i) {
        // Dividing by one less than the grid size puts the first point on low and the last on
        // high.
        const double k = low + (high - low) * i / (kButterflyGrid - 1);
        if (bad(k)) {
            // The first failing k is kept while `last` moves on. With F = 100, failures at k = 0.1
            // and 0.2 alone give one span, from strike 110.5 to 122.1.
            start = start.value_or(k);
            last = k;
        } else if (start) {
            spans.push_back({*start, last, F * std::exp(*start), F * std::exp(last)});
            start.reset();
        }
    }
    // A run that lasts to the end of the grid meets no good point to close it, so it is closed
    // here.
    if (start) {
        spans.push_back({*start, last, F * std::exp(*start), F * std::exp(last)});
    }
    return spans;
}

}  // namespace

std::vector<ArbitrageSpan> butterflySpans(const Smile& smile, double futuresPrice) {
    if (smile.kind() == SmileKind::flat || !(smile.highestK > smile.lowestK)) {
        return {};  // a flat smile's density is lognormal
    }
    return badRuns(smile.lowestK, smile.highestK, futuresPrice, [&](double k) {
        const VarianceSlopes v = smile.variance(k);
        // Written as negations so that a value that is not a number counts as a failure. The
        // variance is tested first, so g is not evaluated where w is not above 0.
        return !(v.w > 0.0) || !(durrlemanG(v, k) >= 0.0);
    });
}

std::vector<ArbitrageSpan> quotedButterflies(const std::vector<SmilePoint>& points,
                                             double futuresPrice, double years) {
    std::vector<double> calls;
    for (const SmilePoint& p : points) {
        calls.push_back(blackPrice(futuresPrice, p.strike, 0.0, years, p.volatility, 1));
    }
    std::vector<ArbitrageSpan> spans;
    // Adding to i rather than subtracting from the unsigned size keeps the loop empty for fewer
    // than three points.
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        const double k1 = points[i - 1].strike;
        const double k2 = points[i].strike;
        const double k3 = points[i + 1].strike;
        // Strikes 90, 100 and 120 with outer calls 12 and 2 give a chord of 12 - 10 * 10 / 30 =
        // 8.67, so a middle call of 9 breaks convexity.
        const double chord = calls[i - 1] + (calls[i + 1] - calls[i - 1]) * (k2 - k1) / (k3 - k1);
        // A relative margin of rounding: prices from one smile that is itself convex pass.
        const double slack = 1e-12 * std::max(1.0, calls[i]);
        // The fall is tested over the first gap alone: once the triple is convex, the second gap
        // cannot fall faster.
        if (calls[i] > chord + slack || calls[i - 1] - calls[i] > (k2 - k1) + slack) {
            spans.push_back({points[i - 1].logMoneyness, points[i + 1].logMoneyness, k1, k3});
        }
    }
    return spans;
}

std::vector<CalendarCrossing> calendarCrossings(const std::vector<std::optional<Smile>>& smiles,
                                                const std::vector<ExpiryVolatilities>& expiries) {
    std::vector<CalendarCrossing> crossings;
    std::optional<std::size_t> earlier;
    for (std::size_t i = 0; i < smiles.size() && i < expiries.size(); ++i) {
        if (!smiles[i]) {
            continue;
        }
        if (earlier) {
            const Smile& a = *smiles[*earlier];
            const Smile& b = *smiles[i];
            const double low = std::max(a.lowestK, b.lowestK);
            const double high = std::min(a.highestK, b.highestK);
            if (high >= low) {
                for (const ArbitrageSpan& span :
                     badRuns(low, high, expiries[i].futuresPrice,
                             [&](double k) { return b.totalVariance(k) < a.totalVariance(k); })) {
                    crossings.push_back({*earlier, i, span});
                }
            }
        }
        // Moves on only past an expiry that has a smile, so the expiries on both sides of a
        // missing one are compared with each other.
        earlier = i;
    }
    return crossings;
}

}  // namespace velmora

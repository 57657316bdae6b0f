#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "market/implied_points.h"
#include "market/smile.h"

namespace velmora {

// A stretch of log-moneyness, and of strikes against the expiry's futures price, where a smile
// or its quotes allow an arbitrage.
struct ArbitrageSpan {
    double fromK = 0.0;
    double toK = 0.0;
    double fromStrike = 0.0;
    double toStrike = 0.0;
};

// Butterfly arbitrage of a smile: where its density (Durrleman's g, see svi.h) is negative, or
// its total variance not above 0, on kButterflyGrid points from its lowest to its highest
// point's k; each run of such points is one span.
std::vector<ArbitrageSpan> butterflySpans(const Smile& smile, double futuresPrice);

// Butterfly arbitrage of the quotes themselves, without a fit: the undiscounted calls at the
// points' volatilities must fall with the strike no faster than 1 and ever more slowly
// (C(K2) <= the chord of C(K1) and C(K3) for K1 < K2 < K3). The middle strike of each triple of
// neighbours that breaks it, as a span of the three.
std::vector<ArbitrageSpan> quotedButterflies(const std::vector<SmilePoint>& points,
                                             double futuresPrice, double years);

// Calendar arbitrage: a later expiry's total variance below an earlier one's at the same
// log-moneyness. Checked for each pair of neighbouring expiries with smiles, on a grid over the
// k that both quote; `later` is the index of the later expiry, the span's strikes are against
// its futures price.
struct CalendarCrossing {
    std::size_t earlier = 0;
    std::size_t later = 0;
    ArbitrageSpan span;
};
std::vector<CalendarCrossing> calendarCrossings(const std::vector<std::optional<Smile>>& smiles,
                                                const std::vector<ExpiryVolatilities>& expiries);

}  // namespace velmora

#pragma once

// The positions the position benchmarks share: a market on 14 March 2006 10:00 whose five expiries
// have futures prices a little apart and volatilities falling with the expiry, legs on it, and the
// 20-leg position of four legs on each expiry.
#include <cstddef>
#include <cstdint>

#include "position/position.h"

namespace velmora::bench {

inline constexpr SYSTEMTIME kPositionNow{2006, 3, 0, 14, 10};

inline Market benchMarket() {
    Market m = makeMarket(kPositionNow, 0.07, 14300.0, 0.3);
    for (std::size_t e = 0; e < 5; ++e) {
        m.expiries[e].futuresPrice = 14300.0 + 120.0 * static_cast<double>(e);
        m.expiries[e].volatility = 0.3 - 0.01 * static_cast<double>(e);
    }
    return m;
}

// A leg on expiry `expiry` of `m`; a future has no strike.
inline PositionLeg benchLeg(const Market& m, LegKind kind, std::size_t expiry, double strike,
                            std::int32_t quantity) {
    PositionLeg out;
    out.kind = kind;
    out.expiry = m.expiries[expiry].date;
    out.strike = kind == LegKind::future ? 0.0 : strike;
    out.quantity = quantity;
    return out;
}

// Four legs on each expiry: calls and puts around the money, one of them a future on the
// expiries of even index.
inline Position twentyLegs() {
    Position p;
    p.market = benchMarket();
    for (std::size_t e = 0; e < 5; ++e) {
        p.legs.push_back(benchLeg(p.market, LegKind::call, e, 14000.0, 2));
        p.legs.push_back(benchLeg(p.market, LegKind::call, e, 15500.0, -3));
        p.legs.push_back(benchLeg(p.market, LegKind::put, e, 13000.0, 1));
        p.legs.push_back(e % 2 == 0 ? benchLeg(p.market, LegKind::future, e, 0.0, 1)
                                    : benchLeg(p.market, LegKind::put, e, 12000.0, -1));
    }
    return p;
}

}  // namespace velmora::bench

#pragma once

// The set-up the benchmarks share: the default rate and volatility, today 14 March 2006 10:00,
// 90 days before the June 2006 expiry, a grid of the given number of strikes (beyond 50 strikes
// at a price of 2000000000, so that the whole grid stays above 0), and a bought call condor on it.
#include <cstdint>

#include "inputs/calc_params.h"
#include "platform/clock.h"
#include "strategy/builders.h"

namespace velmora {

inline SYSTEMTIME benchDate(int y, int m, int d, int hour = 0) {
    SYSTEMTIME t;
    t.year = static_cast<std::uint16_t>(y);
    t.month = static_cast<std::uint16_t>(m);
    t.day = static_cast<std::uint16_t>(d);
    t.hour = static_cast<std::uint16_t>(hour);
    return t;
}

inline void setBenchParameters(std::int32_t strikeCount) {
    setFixedLocalNow(benchDate(2006, 3, 14, 10));
    CalcParams& p = calcParams();
    p = CalcParams{};
    p.price = strikeCount > 50 ? 2000000000 : 14300;
    p.rate = 0.07;
    p.volatility = 0.3;
    p.strikeStep = 1000;
    p.strikeCount = strikeCount;
    p.expiryDate = benchDate(2006, 6, 12);
    p.yearsToExpiry = 90 * 0.0027397260273972603;
}

inline void setUpCondor(std::int32_t strikeCount) {
    setBenchParameters(strikeCount);
    buildCondor(false, true);
}

}  // namespace velmora

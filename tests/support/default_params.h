#pragma once

#include "inputs/calc_params.h"
#include "support/time_builders.h"

namespace velmora::test {

// The parameter defaults (price 14300, rate 0.07, volatility 0.3, step 1000, ten strikes) with
// the June 2006 expiry, read on 14 March 2006: 90 days before it.
inline void useDefaultParameters() {
    CalcParams& p = calcParams();
    p = CalcParams{};
    p.price = 14300;
    p.rate = 0.07;
    p.volatility = 0.3;
    p.strikeStep = 1000;
    p.strikeCount = 10;
    p.expiryDate = dateTime(2006, 6, 12);
    p.yearsToExpiry = 90 * 0.0027397260273972603;
}

// The worked example of the results tables: the defaults with a quarter of a year to expiry.
inline CalcParams quarterYear(std::int32_t count = 10) {
    CalcParams p;
    p.price = 14300;
    p.rate = 0.07;
    p.volatility = 0.3;
    p.strikeStep = 1000;
    p.strikeCount = count;
    p.yearsToExpiry = 0.25;
    return p;
}

}  // namespace velmora::test

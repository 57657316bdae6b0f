// The payoff of the combination against the futures price: leg values, profit, the sampled curve.
#include "strategy/payoff_curve.h"

#include <vector>

#include "inputs/calc_params.h"
#include "pricing/black.h"
#include "pricing/day_count.h"
#include "strategy/combination.h"

namespace velmora {
namespace {

double yearsFromExpiry(const SYSTEMTIME& date) {
    return static_cast<double>(daysBetween(calcParams().expiryDate, date)) * kYearsPerDay;
}

// The unsigned value of one contract at futures price x with T years left (x > 0).
double contractValue(const Leg& leg, double x, double T) {
    const CalcParams& p = calcParams();
    if (T > 0.0) {
        return blackPrice(x, leg.strike, p.rate, T, p.volatility, leg.isCall);
    }
    if (leg.isCall != 0) {
        return x > leg.strike ? x - leg.strike : 0.0;
    }
    return x < leg.strike ? leg.strike - x : 0.0;
}

// Sum of the legs' signed values at x, T years from expiry, less the net premium. The years are
// the same for every leg, so they are counted once per point rather than once per leg.
double profitAtYears(const Combination& combination, double x, double T) {
    double sum = 0.0;
    if (x > 0.0) {
        for (std::int32_t i = 1; i <= combination.legCount(); ++i) {
            const Leg& leg = *combination.legAt(i);
            sum = static_cast<double>(leg.signedQuantity()) * contractValue(leg, x, T) + sum;
        }
    }
    return sum - combination.totalPrice;
}

}  // namespace

bool valueAt(const Leg& leg, double x, const SYSTEMTIME& date, double& value) {
    if (x <= 0.0) {
        return false;
    }
    value = static_cast<double>(leg.signedQuantity()) * contractValue(leg, x, yearsFromExpiry(date));
    return true;
}

double profitAt(const Combination& combination, double x) {
    return profitAtYears(combination, x, yearsFromExpiry(combination.calcDate));
}

void buildCurve(Combination& combination) {
    std::vector<PayoffPoint> curve;
    const CalcParams& p = calcParams();
    // Ten samples per strike step over the whole grid, both ends included.
    const std::int64_t n = 10 * std::int64_t{p.strikeCount} - 9;
    if (n > 0) {
        double x = static_cast<double>(lowestStrike());
        const double dx = static_cast<double>(p.strikeStep / 10);
        const double T = yearsFromExpiry(combination.calcDate);
        curve.reserve(static_cast<std::size_t>(n));
        for (std::int64_t i = 0; i < n; ++i) {
            curve.push_back({x, profitAtYears(combination, x, T)});
            x = dx + x;
        }
    }
    combination.setCurve(std::move(curve));
}

void refresh(Combination& combination) {
    combination.reprice();
    combination.calcDate = calcParams().expiryDate;
    buildCurve(combination);
}

}  // namespace velmora

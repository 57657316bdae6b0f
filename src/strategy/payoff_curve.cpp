// The payoff of the combination against the futures price: leg values, profit, the sampled curve.
#include "strategy/payoff_curve.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

#include "inputs/calc_params.h"
#include "platform/clock.h"
#include "pricing/black.h"
#include "pricing/day_count.h"
#include "strategy/calculation.h"
#include "strategy/combination.h"

namespace velmora {
namespace {

double yearsFromExpiry(const CalcParams& p, const SYSTEMTIME& date) {
    return static_cast<double>(daysBetween(p.expiryDate, date)) * kYearsPerDay;
}

// How a contract is valued T years from expiry: the Black price at the model's constants before
// the expiry, the intrinsic value on it.
struct Valuation {
    bool beforeExpiry;
    BlackConstants model;
};

Valuation valuationAt(const CalcParams& p, double T) {
    return {T > 0.0, blackConstants(p.rate, T, p.volatility)};
}

// The unsigned value of one contract at futures price x (x > 0).
double contractValue(const Valuation& at, double strike, int isCall, double x) {
    if (at.beforeExpiry) {
        return blackPrice(at.model, x, strike, isCall);
    }
    if (isCall != 0) {
        return x > strike ? x - strike : 0.0;
    }
    return x < strike ? strike - x : 0.0;
}

// What every point of a curve shares: the valuation at the curve's date, each leg's strike, type
// and signed quantity, and the net premium. A point then costs one log and two pow per leg before
// the expiry, and none on it.
struct CurveLeg {
    double strike;
    double quantity;
    int isCall;
};

struct CurveTerms {
    Valuation at;
    std::vector<CurveLeg> legs;
    double netPremium;
};

CurveTerms curveTerms(const CalcParams& p, const Combination& combination, double T) {
    CurveTerms terms{valuationAt(p, T), {}, combination.totalPrice};
    for (std::int32_t i = 1; i <= combination.legCount(); ++i) {
        const Leg& leg = *combination.legAt(i);
        terms.legs.push_back({leg.strike, static_cast<double>(leg.signedQuantity()), leg.isCall});
    }
    return terms;
}

// Sum of the legs' signed values at x, in leg order, less the net premium.
double profitWith(const CurveTerms& terms, double x) {
    double sum = 0.0;
    if (x > 0.0) {
        for (const CurveLeg& leg : terms.legs) {
            sum = leg.quantity * contractValue(terms.at, leg.strike, leg.isCall, x) + sum;
        }
    }
    return sum - terms.netPremium;
}

void fillProfits(PayoffPoint* first, PayoffPoint* last, const CurveTerms& terms) {
    for (PayoffPoint* point = first; point != last; ++point) {
        point->y = profitWith(terms, point->x);
    }
}

// Leg values per worker below which a thread costs more than it saves: a priced value takes some
// 60 ns, an intrinsic one some 2 ns, a thread's start and join some 30 us.
constexpr std::size_t kPricedValuesPerWorker = 4096;
constexpr std::size_t kIntrinsicValuesPerWorker = 131072;

std::size_t workerCount(std::size_t points, const CurveTerms& terms) {
    const std::size_t values = points * std::max<std::size_t>(terms.legs.size(), 1);
    const std::size_t perWorker =
        terms.at.beforeExpiry ? kPricedValuesPerWorker : kIntrinsicValuesPerWorker;
    const std::size_t cores = std::max(std::thread::hardware_concurrency(), 1U);
    return std::min(cores, values / perWorker);
}

// The points' profits, split into consecutive runs over worker threads while this thread waits;
// each point is computed as on one thread, so the array is the same. A run whose thread cannot be
// started is computed here.
void fillProfitsInParallel(std::vector<PayoffPoint>& points, const CurveTerms& terms) {
    const std::size_t workers = workerCount(points.size(), terms);
    PayoffPoint* const data = points.data();
    if (workers < 2) {
        fillProfits(data, data + points.size(), terms);
        return;
    }
    std::vector<std::thread> threads;
    threads.reserve(workers);
    std::size_t begin = 0;
    for (std::size_t k = 1; k <= workers; ++k) {
        const std::size_t end = points.size() / workers * k + points.size() % workers * k / workers;
        try {
            threads.emplace_back(fillProfits, data + begin, data + end, std::cref(terms));
        } catch (const std::system_error&) {
            fillProfits(data + begin, data + end, terms);
        }
        begin = end;
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
}

}  // namespace

bool valueAt(const CalcParams& p, const Leg& leg, double x, const SYSTEMTIME& date, double& value) {
    if (x <= 0.0) {
        return false;
    }
    value = static_cast<double>(leg.signedQuantity()) *
            contractValue(valuationAt(p, yearsFromExpiry(p, date)), leg.strike, leg.isCall, x);
    return true;
}

double profitAt(const CalcParams& p, const Combination& combination, double x) {
    return profitWith(curveTerms(p, combination, yearsFromExpiry(p, combination.calcDate)), x);
}

void buildCurve(Combination& combination, const CalcParams& p) {
    std::vector<PayoffPoint> curve;
    // Ten samples per strike step over the whole grid, both ends included.
    const std::int64_t n = 10 * std::int64_t{p.strikeCount} - 9;
    if (n > 0) {
        double x = static_cast<double>(lowestStrike(p));
        const double dx = static_cast<double>(p.strikeStep / 10);
        curve.reserve(static_cast<std::size_t>(n));
        // The prices step by repeated addition, as the points are sampled; the profits follow.
        for (std::int64_t i = 0; i < n; ++i) {
            curve.push_back({x, 0.0});
            x = dx + x;
        }
        fillProfitsInParallel(curve,
                              curveTerms(p, combination, yearsFromExpiry(p, combination.calcDate)));
    }
    combination.setCurve(std::move(curve));
}

void refresh(Combination& combination, const CalcParams& p, const SYSTEMTIME& now) {
    combination.reprice(p, now);
    combination.calcDate = p.expiryDate;
    buildCurve(combination, p);
}

void buildCurve(Calculation& calculation) {
    buildCurve(calculation.combination, calculation.params);
}

void refresh(Calculation& calculation) {
    refresh(calculation.combination, calculation.params, calculation.now);
}

bool valueAt(const Leg& leg, double x, const SYSTEMTIME& date, double& value) {
    return valueAt(calcParams(), leg, x, date, value);
}

double profitAt(const Combination& combination, double x) {
    return profitAt(calcParams(), combination, x);
}

void buildCurve(Combination& combination) {
    buildCurve(combination, calcParams());
}

void refresh(Combination& combination) {
    refresh(combination, calcParams(), localNow());
}

}  // namespace velmora

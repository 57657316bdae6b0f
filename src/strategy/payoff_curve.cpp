// The payoff of the combination against the futures price: leg values, profit, the sampled curve.
#include <algorithm>
#include <system_error>
#include <thread>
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

// What a whole curve shares: the model's constants at the curve's date and each leg's strike,
// type and signed quantity. A point then costs one log and two pow per leg (none at expiry),
// with the same operations, in the same order, as profitAtYears.
struct CurveLeg {
    double strike;
    double quantity;
    int isCall;
};

struct CurveTerms {
    bool beforeExpiry;
    BlackConstants model;
    std::vector<CurveLeg> legs;
    double netPremium;
};

CurveTerms curveTerms(const Combination& combination, double T) {
    const CalcParams& p = calcParams();
    CurveTerms terms{T > 0.0, blackConstants(p.rate, T, p.volatility), {}, combination.totalPrice};
    for (std::int32_t i = 1; i <= combination.legCount(); ++i) {
        const Leg& leg = *combination.legAt(i);
        terms.legs.push_back({leg.strike, static_cast<double>(leg.signedQuantity()), leg.isCall});
    }
    return terms;
}

double curveLegValue(const CurveTerms& terms, const CurveLeg& leg, double x) {
    if (terms.beforeExpiry) {
        return blackPrice(terms.model, x, leg.strike, leg.isCall);
    }
    if (leg.isCall != 0) {
        return x > leg.strike ? x - leg.strike : 0.0;
    }
    return x < leg.strike ? leg.strike - x : 0.0;
}

void fillProfits(PayoffPoint* first, PayoffPoint* last, const CurveTerms& terms) {
    for (PayoffPoint* point = first; point != last; ++point) {
        double sum = 0.0;
        if (point->x > 0.0) {
            for (const CurveLeg& leg : terms.legs) {
                sum = leg.quantity * curveLegValue(terms, leg, point->x) + sum;
            }
        }
        point->y = sum - terms.netPremium;
    }
}

// Leg values per worker below which a thread costs more than it saves: a priced value takes some
// 60 ns, an intrinsic one some 2 ns, a thread's start and join some 30 us.
constexpr std::size_t kPricedValuesPerWorker = 4096;
constexpr std::size_t kIntrinsicValuesPerWorker = 131072;

std::size_t workerCount(std::size_t points, const CurveTerms& terms) {
    const std::size_t values = points * std::max<std::size_t>(terms.legs.size(), 1);
    const std::size_t perWorker =
        terms.beforeExpiry ? kPricedValuesPerWorker : kIntrinsicValuesPerWorker;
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

bool Leg::valueAt(double x, const SYSTEMTIME& date, double& value) const {
    if (x <= 0.0) {
        return false;
    }
    value = static_cast<double>(signedQuantity()) * contractValue(*this, x, yearsFromExpiry(date));
    return true;
}

double Combination::profitAt(double x) const {
    return profitAtYears(*this, x, yearsFromExpiry(calcDate));
}

void Combination::buildCurve() {
    curve_.clear();
    const CalcParams& p = calcParams();
    // Ten samples per strike step over the whole grid, both ends included.
    const std::int64_t n = 10 * std::int64_t{p.strikeCount} - 9;
    if (n <= 0) {
        return;
    }
    double x = static_cast<double>(lowestStrike());
    const double dx = static_cast<double>(p.strikeStep / 10);
    curve_.reserve(static_cast<std::size_t>(n));
    // The prices step by repeated addition, as the points are sampled; the profits follow.
    for (std::int64_t i = 0; i < n; ++i) {
        curve_.push_back({x, 0.0});
        x = dx + x;
    }
    fillProfitsInParallel(curve_, curveTerms(*this, yearsFromExpiry(calcDate)));
}

void Combination::refresh() {
    reprice();
    calcDate = calcParams().expiryDate;
    buildCurve();
}

}  // namespace velmora

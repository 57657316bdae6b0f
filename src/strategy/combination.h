#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "inputs/calc_params.h"
#include "platform/system_time.h"
#include "pricing/black.h"
#include "strategy/payoff_curve.h"

namespace velmora {

// One option position of the combination.
class Leg {
public:
    // The strike is a whole number; 64-bit so that a grid next to INT32_MAX cannot overflow.
    Leg(double price, double underlying, std::int32_t quantity, bool isSold, bool isCall,
        std::int64_t strike);
    virtual ~Leg() = default;

    // quantity x (-1 when sold, +1 when bought).
    std::int32_t signedQuantity() const { return isSold != 0 ? -quantity : quantity; }

    // Fair value and greeks for `now`, at the parameters' rate, volatility and expiry; false when
    // the leg cannot be valued then (underlying <= 0, or now is on the expiry date): greeks 0,
    // fair value unchanged.
    bool updateGreeks(const CalcParams& params, const SYSTEMTIME& now);
    // The same for the window: calcParams() and today (the local clock).
    bool updateGreeks();

    // delta, gamma, theta, vega and rho as one set; its price is not the leg's.
    GreekSet greeks() const { return {0.0, delta, gamma, theta, vega, rho}; }
    void setGreeks(const GreekSet& set);

    std::int32_t quantity;
    std::int32_t isSold;
    double price;
    double fairValue = 0.0;
    double underlying;
    double delta = 0.0;
    double gamma = 0.0;
    double theta = 0.0;
    double vega = 0.0;
    double rho = 0.0;
    double strike;
    std::int32_t isCall;
    std::int32_t priceEdited = 0;
};

// Four label slots of at most 15 units each ("+1C", "-2P").
using LegLabels = std::array<std::u16string, 4>;

// The mini-portfolio: legs in insertion order (positions are 1-based), totals and the curve.
class Combination {
public:
    Combination() = default;
    // A copy holds copies of the legs and of the curve.
    Combination(const Combination& other);
    Combination& operator=(const Combination& other);
    Combination(Combination&&) noexcept = default;
    Combination& operator=(Combination&&) noexcept = default;
    ~Combination();

    void clearLegs();
    void addLeg(std::unique_ptr<Leg> leg);
    std::int32_t legCount() const;
    Leg* legAt(std::int32_t position) const;        // null when there is no such leg
    double legPrice(std::int32_t position) const;   // -1.0 when there is no such leg
    double legStrike(std::int32_t position) const;  // -1.0 when there is no such leg
    void setLegPrice(std::int32_t position, double price);
    void setLegStrike(std::int32_t position, double strike);
    void markPriceEdited(std::int32_t position);
    std::int32_t isPriceEdited(std::int32_t position) const;
    void clearPriceEdited();

    // Every leg's price and fair value from the model at the parameters, then the totals at `now`.
    void reprice(const CalcParams& params, const SYSTEMTIME& now);
    // The six totals over the legs that can be valued at `now`.
    void computeTotals(const CalcParams& params, const SYSTEMTIME& now);
    // The same two for the window: calcParams() and today (the local clock).
    void reprice();
    void computeTotals();
    // One label per leg for the first four legs; labels of missing legs are left untouched.
    void legLabels(LegLabels& labels) const;

    // The payoff curve (strategy/payoff_curve.h builds it), in ascending x.
    const std::vector<PayoffPoint>& curve() const { return curve_; }
    void setCurve(std::vector<PayoffPoint> points) { curve_ = std::move(points); }

    // Back to the start-up state: no legs, no points, totals and calcDate zero.
    void reset();

    double totalDelta = 0.0;
    double totalGamma = 0.0;
    double totalTheta = 0.0;
    double totalVega = 0.0;
    double totalPrice = 0.0;
    double totalFairValue = 0.0;
    SYSTEMTIME calcDate{};

private:
    std::vector<std::unique_ptr<Leg>> legs_;
    std::vector<PayoffPoint> curve_;
};

// The one combination of the window (constant-initialized: it exists before the charts).
extern Combination theCombination;

}  // namespace velmora

/*
 * Holds the legs of an option position and sums their signed values into totals. reprice writes
 * model prices into the legs and then calls computeTotals, which has each leg refresh its own
 * greeks and fair value before adding them up. The overloads without arguments supply calcParams()
 * and the local clock. Changing a leg through the setters leaves the totals as they were until one
 * of these two runs again, and nothing here rebuilds the curve.
 */
#include "strategy/combination.h"

#include "inputs/calc_params.h"
#include "platform/clock.h"
#include "platform/text.h"
#include "pricing/black.h"
#include "pricing/day_count.h"

namespace velmora {

// The window's combination: constant-initialized, so it exists before any object whose
// construction runs code, the charts that borrow it among them.
constinit Combination theCombination;

Leg::Leg(double price_, double underlying_, std::int32_t quantity_, bool isSold_, bool isCall_,
         std::int64_t strike_)
    : quantity(quantity_),
      isSold(isSold_ ? 1 : 0),
      price(price_),
      underlying(underlying_),
      strike(static_cast<double>(strike_)),
      isCall(isCall_ ? 1 : 0) {}

// set.price is ignored, so fairValue has to be assigned separately, as updateGreeks does.
void Leg::setGreeks(const GreekSet& set) {
    delta = set.delta;
    gamma = set.gamma;
    theta = set.theta;
    vega = set.vega;
    rho = set.rho;
}

bool Leg::updateGreeks() {
    return updateGreeks(calcParams(), localNow());
}

// Values the leg from its own underlying and the days left to expiryDate, whereas reprice uses the
// parameters' price and yearsToExpiry. The market price of the leg is not touched.
bool Leg::updateGreeks(const CalcParams& p, const SYSTEMTIME& now) {
    // Cleared before the checks, so that each early return leaves zero greeks instead of those of
    // an earlier call.
    setGreeks(GreekSet{});
    if (underlying <= 0.0) {
        return false;
    }
    const double T = static_cast<double>(daysBetween(p.expiryDate, now)) * kYearsPerDay;
    if (T <= 0.0) {
        return false;
    }
    GreekSet g;
    if (!blackGreeks(underlying, strike, p.rate, T, p.volatility, isCall, g)) {
        return false;
    }
    fairValue = g.price;
    setGreeks(g);
    return true;
}

Combination::Combination(const Combination& other)
    : totalDelta(other.totalDelta),
      totalGamma(other.totalGamma),
      totalTheta(other.totalTheta),
      totalVega(other.totalVega),
      totalPrice(other.totalPrice),
      totalFairValue(other.totalFairValue),
      calcDate(other.calcDate),
      curve_(other.curve_) {
    // The legs are held by unique_ptr, so each is cloned; sharing is impossible, and edits to the
    // copy never reach the source. The clone is a plain Leg, and priceEdited goes with it.
    legs_.reserve(other.legs_.size());
    for (const auto& leg : other.legs_) {
        legs_.push_back(std::make_unique<Leg>(*leg));
    }
}

Combination& Combination::operator=(const Combination& other) {
    if (this != &other) {
        // The copy is complete before anything is replaced, so an exception while cloning leaves
        // this combination as it was.
        Combination copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Combination::~Combination() {
    // Points first, then the legs.
    curve_.clear();
    legs_.clear();
}

void Combination::clearLegs() {
    legs_.clear();
}

// Takes ownership. The pointer must not be null, because the loops over legs_ dereference it
// unchecked.
void Combination::addLeg(std::unique_ptr<Leg> leg) {
    legs_.push_back(std::move(leg));
}

std::int32_t Combination::legCount() const {
    return static_cast<std::int32_t>(legs_.size());
}

// Position 1 is legs_[0]; 0 and legCount() + 1 give null. The combination still owns the leg, so
// the pointer is dead after clearLegs, reset or an assignment to the combination.
Leg* Combination::legAt(std::int32_t position) const {
    if (position < 1 || position > legCount()) {
        return nullptr;
    }
    return legs_[static_cast<std::size_t>(position - 1)].get();
}

double Combination::legPrice(std::int32_t position) const {
    const Leg* leg = legAt(position);
    return leg != nullptr ? leg->price : -1.0;
}

double Combination::legStrike(std::int32_t position) const {
    const Leg* leg = legAt(position);
    return leg != nullptr ? leg->strike : -1.0;
}

// Does not set priceEdited; that takes a separate markPriceEdited. computeTotals keeps the price
// given here, while reprice overwrites it.
void Combination::setLegPrice(std::int32_t position, double price) {
    if (Leg* leg = legAt(position)) {
        leg->price = price;
    }
}

void Combination::setLegStrike(std::int32_t position, double strike) {
    if (Leg* leg = legAt(position)) {
        leg->strike = strike;
    }
}

void Combination::markPriceEdited(std::int32_t position) {
    if (Leg* leg = legAt(position)) {
        leg->priceEdited = 1;
    }
}

std::int32_t Combination::isPriceEdited(std::int32_t position) const {
    const Leg* leg = legAt(position);
    return leg != nullptr ? leg->priceEdited : 0;
}

void Combination::clearPriceEdited() {
    for (const auto& leg : legs_) {
        leg->priceEdited = 0;
    }
}

void Combination::reprice() {
    reprice(calcParams(), localNow());
}

// Overwrites prices marked as edited too, and neither reads nor clears the mark.
void Combination::reprice(const CalcParams& p, const SYSTEMTIME& now) {
    const double F = static_cast<double>(p.price);
    for (const auto& leg : legs_) {
        const double v =
            blackPrice(F, leg->strike, p.rate, p.yearsToExpiry, p.volatility, leg->isCall);
        leg->price = v;
        // Lasts only for a leg that updateGreeks cannot value; for the others computeTotals
        // replaces it with the value at now.
        leg->fairValue = v;
    }
    computeTotals(p, now);
}

void Combination::computeTotals() {
    computeTotals(calcParams(), localNow());
}

void Combination::computeTotals(const CalcParams& params, const SYSTEMTIME& now) {
    // Zeroed first, since the loop accumulates; with no legs the totals stay 0.
    totalDelta = 0.0;
    totalGamma = 0.0;
    totalTheta = 0.0;
    totalVega = 0.0;
    totalPrice = 0.0;
    totalFairValue = 0.0;
    for (const auto& leg : legs_) {
        if (!leg->updateGreeks(params, now)) {
            continue;  // a leg that cannot be valued today adds nothing, not even its price
        }
        // One leg bought at 10 and two sold at 4 give a totalPrice of 1 * 10 - 2 * 4 = 2, positive
        // when more is paid than received. Rho is kept per leg and has no total.
        const double s = static_cast<double>(leg->signedQuantity());
        totalDelta += s * leg->delta;
        totalGamma += s * leg->gamma;
        totalTheta += s * leg->theta;
        totalVega += s * leg->vega;
        totalFairValue += s * leg->fairValue;
        totalPrice += s * leg->price;
    }
}

void Combination::legLabels(LegLabels& labels) const {
    // The smaller of the two sizes, so a fifth leg gets no label and no slot beyond the array is
    // written.
    const std::size_t shown = legs_.size() < labels.size() ? legs_.size() : labels.size();
    for (std::size_t i = 0; i < shown; ++i) {
        const Leg& leg = *legs_[i];
        std::u16string label(leg.isSold != 0 ? u"-" : u"+");
        label += formatInteger(leg.quantity);
        label += leg.isCall != 0 ? u"C" : u"P";
        labels[i] = std::move(label);
    }
}

void Combination::reset() {
    curve_.clear();
    legs_.clear();
    // Default arguments are enough because no leg is left to read them, and they keep the reset
    // independent of calcParams() and the clock.
    computeTotals(CalcParams{}, SYSTEMTIME{});  // over no legs: all six totals 0
    calcDate = SYSTEMTIME{};
}

}  // namespace velmora

#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/system_time.h"
#include "pricing/pricing_model.h"

namespace velmora {

// One of the five quarterly expiries of the market: its date (00:00) and the futures price and
// volatility of the contract that its options settle into.
struct ExpiryMarket {
    SYSTEMTIME date{};
    double futuresPrice = 0.0;
    double volatility = 0.0;
};

// What the position is valued against. The five expiries are those of makeExpiryCalendar(now);
// futuresPrice and volatility are the defaults that an expiry takes when nothing else is said
// for it (so also every expiry that a later "now" brings in).
struct Market {
    SYSTEMTIME now{};
    double rate = 0.0;
    double futuresPrice = 0.0;
    double volatility = 0.0;
    double multiplier = 1.0;  // money per point of price: scales every profit shown as money
    std::array<ExpiryMarket, 5> expiries{};
};

// The market at `now` with every expiry at the given futures price and volatility.
Market makeMarket(const SYSTEMTIME& now, double rate, double futuresPrice, double volatility);

enum class LegKind { call, put, future };

struct PositionLeg {
    LegKind kind = LegKind::call;
    SYSTEMTIME expiry{};        // the date of one of the market's expiries
    double strike = 0.0;        // options: positive; a future has none (0)
    std::int32_t quantity = 0;  // signed: bought > 0, sold < 0
    // Per unit: the premium of an option, the traded price of a future. None: the model's
    // value now at the market (for a future its futures price).
    std::optional<double> entry;
    std::optional<double> volatility;  // none: its expiry's
};

// How the other expiries' futures prices follow the front one when it moves to x.
enum class CurveRule {
    ratio,   // F_i(x) = x * F_i / F_front: every price stays above 0
    spread,  // F_i(x) = x + F_i - F_front: prices where some F_i(x) <= 0 are outside the range
};

struct Position {
    Market market;
    std::vector<PositionLeg> legs;
    CurveRule curveRule = CurveRule::ratio;
    PricingModel model = PricingModel::black;
};

// What the analysis varies beyond the price and the date.
struct Scenario {
    double volatilityShift = 0.0;  // added to every leg's volatility; the sum never below 0
};

// The position with "now" moved: the calendar of the new moment, each expiry that both calendars
// hold keeping its price and volatility, each new one taking the market's defaults. The legs are
// unchanged (checkPosition then refuses a leg whose expiry has passed).
Position movedTo(const Position& position, const SYSTEMTIME& now);

// Whether a and b are the same calendar day (the time of day ignored).
bool sameDate(const SYSTEMTIME& a, const SYSTEMTIME& b);

// The index of the market expiry on the leg's expiry date, or none.
std::optional<std::size_t> expiryIndex(const Market& market, const SYSTEMTIME& date);

}  // namespace velmora

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "market/smile.h"
#include "market/valuation_terms.h"
#include "platform/system_time.h"
#include "pricing/pricing_model.h"

namespace velmora {

// A market holds from 1 to this many expiries.
inline constexpr std::size_t kMaxMarketExpiries = 24;

// One expiry of the market: its date (00:00), the futures price and volatility of the contract
// that its options settle into, and the expiry's smile when one is known. The options are valued
// at the expiry's volatility (or their own); the smile is held with the market, written to its
// file and shown beside it.
struct ExpiryMarket {
    SYSTEMTIME date{};
    double futuresPrice = 0.0;
    double volatility = 0.0;
    // The smile's log-moneyness is ln(K / futuresPrice); its total variance is over its own
    // years(), from the moment it was quoted to the expiry, so that moving "now" keeps each
    // strike's volatility. Only an SVI or a points smile is held (a flat one is `volatility`).
    std::optional<Smile> smile;
};

// What the position is valued against. The expiries are any dates after "now", in increasing
// order, 1 to kMaxMarketExpiries of them; makeMarket gives the five quarterly expiries of
// makeExpiryCalendar(now). futuresPrice and volatility are the defaults that an expiry takes
// when nothing else is said for it (so also every expiry that a later "now" brings in).
struct Market {
    SYSTEMTIME now{};
    double rate = 0.0;
    double futuresPrice = 0.0;
    double volatility = 0.0;
    double multiplier = 1.0;  // money per point of price: scales every profit shown as money
    // How the options' premiums are paid: at the trade (their value discounted at the rate), or
    // margined (not discounted, no premium at the start, no early exercise: see OptionStyle).
    OptionStyle style = OptionStyle::premium;
    std::vector<ExpiryMarket> expiries;
};

// The market at `now` with the five quarterly expiries of that moment, each at the given futures
// price and volatility, premiums paid at the trade.
Market makeMarket(const SYSTEMTIME& now, double rate, double futuresPrice, double volatility);

// Whether the market's expiries are the five quarterly ones of its "now", by date.
bool onQuarterlyCalendar(const Market& market);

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

// How an option's volatility follows the futures price when it moves from the market's.
enum class StickyRule {
    strike,     // each strike keeps its volatility on its expiry's smile
    moneyness,  // the smile moves with the price: the volatility is the smile's at ln(K / F_i(x))
};

struct Position {
    Market market;
    std::vector<PositionLeg> legs;
    CurveRule curveRule = CurveRule::ratio;
    StickyRule sticky = StickyRule::strike;
    PricingModel model = PricingModel::black;
};

// What the options are valued under: the market's "now", rate and style with the position's
// model. modelRate and styleModel of it give the rate and the model that a price takes (the rate
// and the model for premiums paid at the trade; 0 and Black's model for margined ones).
ValuationTerms valuationTerms(const Position& position);

// What the analysis varies beyond the price and the date.
struct Scenario {
    double volatilityShift = 0.0;  // added to every leg's volatility; the sum never below 0
};

// The position with "now" moved. A market on the quarterly calendar moves to the calendar of the
// new moment, each expiry that both calendars hold keeping its price, volatility and smile, each
// new one taking the market's defaults; any other market keeps its expiries after the new moment.
// The legs are unchanged (checkPosition then refuses a leg whose expiry has passed).
Position movedTo(const Position& position, const SYSTEMTIME& now);

// Whether a and b are the same calendar day (the time of day ignored).
bool sameDate(const SYSTEMTIME& a, const SYSTEMTIME& b);

// The index of the market expiry on the leg's expiry date, or none.
std::optional<std::size_t> expiryIndex(const Market& market, const SYSTEMTIME& date);

}  // namespace velmora

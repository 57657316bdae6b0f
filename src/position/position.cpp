/*
 * Builds markets on the expiry calendar of a given moment and carries a position's market over to
 * another. Expiries are matched by calendar day, never by slot.
 */
#include "position/position.h"

#include "inputs/expiry_calendar.h"

namespace velmora {

Market makeMarket(const SYSTEMTIME& now, double rate, double futuresPrice, double volatility) {
    Market market;
    market.now = now;
    market.rate = rate;
    market.futuresPrice = futuresPrice;
    market.volatility = volatility;
    const ExpiryCalendar calendar = makeExpiryCalendar(now);
    for (std::size_t i = 0; i < calendar.size(); ++i) {
        market.expiries[i] = {calendar[i].date, futuresPrice, volatility};
    }
    return market;
}

Position movedTo(const Position& position, const SYSTEMTIME& now) {
    Position moved = position;
    const Market& old = position.market;
    moved.market = makeMarket(now, old.rate, old.futuresPrice, old.volatility);
    // makeMarket leaves the multiplier at its default of 1, so it has to be carried over
    // separately.
    moved.market.multiplier = old.multiplier;
    for (ExpiryMarket& expiry : moved.market.expiries) {
        // An expiry can change slot: once the first has passed, the one at old index 1 may sit at
        // new index 0. Without a match, the defaults set by makeMarket stay.
        if (const auto i = expiryIndex(old, expiry.date)) {
            expiry = old.expiries[*i];
        }
    }
    return moved;
}

bool sameDate(const SYSTEMTIME& a, const SYSTEMTIME& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

std::optional<std::size_t> expiryIndex(const Market& market, const SYSTEMTIME& date) {
    for (std::size_t i = 0; i < market.expiries.size(); ++i) {
        if (sameDate(market.expiries[i].date, date)) {
            return i;
        }
    }
    return std::nullopt;
}

}  // namespace velmora

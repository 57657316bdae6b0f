/*
 * Builds a position's market on the expiry calendar of a moment and carries a position over to
 * another moment. The calendar test decides how the move is done: a market that matches its own
 * calendar is rebuilt, while one with other expiries is only thinned out. Expiries are matched by
 * calendar date throughout, ignoring the time of day.
 */
#include "position/position.h"

#include <algorithm>

#include "inputs/expiry_calendar.h"
#include "position/dates.h"

namespace velmora {

// Every expiry starts with the same price and volatility and without a smile; multiplier and style
// are not set here.
Market makeMarket(const SYSTEMTIME& now, double rate, double futuresPrice, double volatility) {
    Market market;
    market.now = now;
    market.rate = rate;
    market.futuresPrice = futuresPrice;
    market.volatility = volatility;
    const ExpiryCalendar calendar = makeExpiryCalendar(now);
    market.expiries.reserve(calendar.size());
    for (const ExpiryEntry& entry : calendar) {
        market.expiries.push_back({entry.date, futuresPrice, volatility, std::nullopt});
    }
    return market;
}

bool onQuarterlyCalendar(const Market& market) {
    if (!isRealMoment(market.now)) {
        return false;
    }
    const ExpiryCalendar calendar = makeExpiryCalendar(market.now);
    // The sizes must be compared first, since std::equal reads as many market expiries as the
    // calendar has.
    return market.expiries.size() == calendar.size() &&
           std::equal(calendar.begin(), calendar.end(), market.expiries.begin(),
                      [](const ExpiryEntry& entry, const ExpiryMarket& expiry) {
                          return sameDate(entry.date, expiry.date);
                      });
}

ValuationTerms valuationTerms(const Position& position) {
    const Market& m = position.market;
    return ValuationTerms{m.now, m.rate, position.model, m.style};
}

Position movedTo(const Position& position, const SYSTEMTIME& now) {
    Position moved = position;
    const Market& old = position.market;
    if (!onQuarterlyCalendar(old)) {
        // Each expiry keeps its date: those that the new moment has passed leave the market.
        std::erase_if(moved.market.expiries, [&](const ExpiryMarket& expiry) {
            // Counting from midnight drops an expiry on its own day: one dated the 19th leaves for
            // any moment from 00:00 on the 19th.
            const SYSTEMTIME midnight{
                expiry.date.year, expiry.date.month, 0, expiry.date.day, 0, 0, 0, 0};
            return isRealMoment(now) && isRealMoment(midnight) &&
                   compareMoments(midnight, now) <= 0;
        });
        moved.market.now = now;
        return moved;
    }
    moved.market = makeMarket(now, old.rate, old.futuresPrice, old.volatility);
    moved.market.multiplier = old.multiplier;
    moved.market.style = old.style;
    // Dates in both calendars keep their old price, volatility and smile; newly listed ones keep
    // the market-wide figures.
    for (ExpiryMarket& expiry : moved.market.expiries) {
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

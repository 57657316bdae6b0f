#include "gui/position/chain/chain_market.h"

#include <algorithm>
#include <cstddef>

#include "position/dates.h"
#include "position/smile_check.h"

namespace velmora {
namespace {

bool holdsLeg(const Position& position, const SYSTEMTIME& date) {
    return std::any_of(position.legs.begin(), position.legs.end(),
                       [&](const PositionLeg& leg) { return sameDate(leg.expiry, date); });
}

ExpiryMarket chainExpiry(const ChainExpiry& expiry, const ExpiryFigures& figures,
                         const Market& market) {
    ExpiryMarket out;
    out.date = expiry.date;
    out.futuresPrice = expiry.futuresPrice;
    const std::optional<std::size_t> held = expiryIndex(market, expiry.date);
    out.volatility = figures.atTheMoneyVolatility.value_or(
        held ? market.expiries[*held].volatility : market.volatility);
    if (figures.smile && figures.smile->kind() != SmileKind::flat &&
        !smileProblem(*figures.smile)) {
        out.smile = figures.smile;
    }
    return out;
}

}  // namespace

Market chainMarket(const Position& position, const Chain& chain,
                   const std::vector<ExpiryFigures>& figures) {
    const Market& before = position.market;
    Market market = before;
    market.expiries.clear();
    std::vector<ExpiryMarket> fromChain;
    for (std::size_t i = 0; i < chain.expiries.size() && i < figures.size(); ++i) {
        fromChain.push_back(chainExpiry(chain.expiries[i], figures[i], before));
    }
    const auto inChain = [&](const SYSTEMTIME& date) {
        return std::any_of(fromChain.begin(), fromChain.end(),
                           [&](const ExpiryMarket& e) { return sameDate(e.date, date); });
    };
    // The legs' expiries first: the chain's where it has them, else the market's own.
    for (const ExpiryMarket& e : fromChain) {
        if (holdsLeg(position, e.date)) {
            market.expiries.push_back(e);
        }
    }
    for (const ExpiryMarket& e : before.expiries) {
        if (holdsLeg(position, e.date) && !inChain(e.date)) {
            market.expiries.push_back(e);
        }
    }
    for (const ExpiryMarket& e : fromChain) {
        if (market.expiries.size() >= kMaxMarketExpiries) {
            break;
        }
        if (!holdsLeg(position, e.date)) {
            market.expiries.push_back(e);
        }
    }
    std::sort(market.expiries.begin(), market.expiries.end(),
              [](const ExpiryMarket& a, const ExpiryMarket& b) {
                  return compareMoments(a.date, b.date) < 0;
              });
    return market;
}

}  // namespace velmora

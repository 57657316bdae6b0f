/*
 * Builds one market from the parameters, then copies the combination's legs into it in order.
 */
#include "position/from_combination.h"

namespace velmora {

Position positionFromCombination(const Combination& combination, const CalcParams& params,
                                 const SYSTEMTIME& now) {
    Position position;
    position.market =
        makeMarket(now, params.rate, static_cast<double>(params.price), params.volatility);
    // Legs are numbered from 1 through legCount(), so leg i lands at index i - 1 of the position's
    // vector.
    for (std::int32_t i = 1; i <= combination.legCount(); ++i) {
        const Leg& leg = *combination.legAt(i);
        PositionLeg out;
        out.kind = leg.isCall != 0 ? LegKind::call : LegKind::put;
        out.expiry = params.expiryDate;
        out.strike = leg.strike;
        out.quantity = leg.signedQuantity();
        out.entry = leg.price;
        position.legs.push_back(out);
    }
    return position;
}

}  // namespace velmora

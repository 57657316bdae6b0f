/*
 * Turns the stored parameter texts into a one-leg position. Reading the settings is kept apart
 * from building, so newPosition depends on the inputs and the time it is given; it parses each
 * number with a fallback, makes the market from them and then adds the leg.
 */
#include "gui/position/document/new_position.h"

#include <cmath>

#include "gui/position/legs/leg_edit.h"
#include "inputs/expiry_calendar.h"
#include "inputs/settings_store.h"
#include "platform/text.h"
#include "position/position_check.h"

namespace velmora {
namespace {

// With `positive` false a "0" is kept and "-5" gives the fallback; with it true "0" gives the
// fallback too. The fallback's own value is not checked.
double decimalOr(std::u16string_view text, std::u16string_view fallback, bool positive) {
    double value = 0.0;
    if (readWholeDecimal(firstTextUnits(text), value) && std::isfinite(value) &&
        (positive ? value > 0.0 : value >= 0.0)) {
        return value;
    }
    readWholeDecimal(fallback, value);
    return value;
}

}  // namespace

PositionInputs storedPositionInputs() {
    const SettingsBatch batch;
    return {readSetting(kSettingPrice, kDefaultPrice), readSetting(kSettingRate, kDefaultRate),
            readSetting(kSettingVolatility, kDefaultVolatility), readSetting(kSettingExpiry, u"")};
}

Position newPosition(const PositionInputs& inputs, const SYSTEMTIME& now) {
    std::int32_t price = readInteger(firstTextUnits(inputs.price));
    if (price <= 0) {
        price = readInteger(kDefaultPrice);
    }
    // A zero or negative rate is kept, unlike the price, which must be above zero.
    double rate = 0.0;
    if (!readWholeDecimal(firstTextUnits(inputs.rate), rate) || !std::isfinite(rate)) {
        readWholeDecimal(kDefaultRate, rate);
    }
    const double volatility = decimalOr(inputs.volatility, kDefaultVolatility, false);
    Position position;
    position.market = makeMarket(now, rate, static_cast<double>(price), volatility);
    const int found = inputs.expiryLabel.empty()
                          ? -1
                          : findExpiryLabel(makeExpiryCalendar(now), inputs.expiryLabel);
    // An empty or unknown label takes the first expiry. The index comes from the calendar but is
    // used on the market's expiries, so the two must keep the same order.
    const std::size_t expiry = found >= 0 ? static_cast<std::size_t>(found) : 0;
    position.legs.push_back(newLeg(position, position.market.expiries[expiry].date));
    return position;
}

}  // namespace velmora

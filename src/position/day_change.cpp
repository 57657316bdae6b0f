#include "position/day_change.h"

#include <cstddef>
#include <string>

#include "position/engine.h"

namespace velmora {
namespace {

// Each leg's value per unit now under the position's market: an option's model value, a future's
// futures price; none for every leg when the position cannot be valued.
std::optional<std::vector<double>> valuesNow(const Position& position) {
    std::vector<std::u16string> messages;
    const std::optional<PositionEngine> engine =
        PositionEngine::make(position, Scenario{}, messages);
    if (!engine) {
        return std::nullopt;
    }
    const std::optional<DateTerms> terms = engine->termsAt(engine->now());
    if (!terms) {
        return std::nullopt;
    }
    std::vector<double> values;
    values.reserve(engine->legs().size());
    for (std::size_t i = 0; i < engine->legs().size(); ++i) {
        const ResolvedLeg& leg = engine->legs()[i];
        const double F = engine->expiry(leg.expiry).futuresPrice;
        values.push_back(leg.kind == LegKind::future ? F
                                                     : engine->optionValue(i, terms->legs[i], F));
    }
    return values;
}

}  // namespace

DayChange dayChange(const Position& position, const Market& previous) {
    DayChange change;
    change.legs.resize(position.legs.size());
    // The legs the previous market can value, with where each stands in the position.
    Position before = position;
    before.market = previous;
    before.legs.clear();
    std::vector<std::size_t> held;
    for (std::size_t i = 0; i < position.legs.size(); ++i) {
        if (expiryIndex(previous, position.legs[i].expiry)) {
            before.legs.push_back(position.legs[i]);
            held.push_back(i);
        }
    }
    const std::optional<std::vector<double>> now = valuesNow(position);
    const std::optional<std::vector<double>> then =
        held.empty() ? std::optional<std::vector<double>>() : valuesNow(before);
    if (!now || !then) {
        return change;
    }
    double sum = 0.0;
    for (std::size_t j = 0; j < held.size(); ++j) {
        const std::size_t i = held[j];
        const double units = static_cast<double>(position.legs[i].quantity);
        const double money = units * ((*now)[i] - (*then)[j]) * position.market.multiplier;
        change.legs[i] = money;
        sum += money;
    }
    if (held.size() == position.legs.size()) {
        change.total = sum;
    }
    return change;
}

}  // namespace velmora

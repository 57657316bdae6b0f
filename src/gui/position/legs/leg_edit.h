#pragma once

#include <cstddef>
#include <optional>

#include <QString>

#include "position/position.h"

namespace velmora {

// The columns of the legs table: the leg's own fields, then what the window computes.
enum class LegColumn {
    expiry,
    kind,
    strike,
    quantity,
    entry,
    volatility,
    value,
    profit,
    impliedVolatility,
    delta,
    gamma,
    theta,
    vega,
    dayChange,  // shown once the market was re-marked on a chain
};
inline constexpr int kLegColumnCount = 14;

bool isEditableColumn(LegColumn column);
// The column's name ("Цена входа"), its unit ("пт"; empty for none) and the two as its header
// shows them ("Цена входа, пт").
QString columnTitle(LegColumn column);
QString columnUnit(LegColumn column);
QString columnHeader(LegColumn column);
QString columnTip(LegColumn column);

// An edit of one field: the position with the leg's field read from `text`, checked, or the
// problem in the user's words ("Страйк «abc»: нужно положительное число"). The volatility is
// typed in percent. An empty text resets the entry and the volatility to what the market gives.
struct EditOutcome {
    std::optional<Position> position;
    QString problem;
};
EditOutcome editLeg(const Position& position, std::size_t leg, LegColumn column,
                    const QString& text);

// The position checked: itself, or the first problem in the user's words.
EditOutcome checked(const Position& position);

// A new leg for the position: a call at the money on `expiry` (by default the last leg's, else
// the front one), one bought, its entry fixed at its fair value now, as typed.
PositionLeg newLeg(const Position& position);
PositionLeg newLeg(const Position& position, const SYSTEMTIME& expiry);

// The leg's fair value now (fairEntry) as a price a person types: rounded to about six
// significant digits of its expiry's futures price ("723.4" at 14300), the double of that
// decimal. None when the leg has no fair value.
std::optional<double> typedFairEntry(const Position& position, const PositionLeg& leg);

// The strike nearest the futures price of the leg's expiry among whole multiples of a round step.
double atTheMoneyStrike(const Position& position, const SYSTEMTIME& expiry);

}  // namespace velmora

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
};
inline constexpr int kLegColumnCount = 13;

bool isEditableColumn(LegColumn column);
QString columnTitle(LegColumn column);
QString columnTip(LegColumn column);

// An edit of one field: the position with the leg's field read from `text`, checked, or the
// problem in the user's words ("Страйк «abc»: нужно положительное число"). An empty text resets
// the entry and the volatility to what the market gives.
struct EditOutcome {
    std::optional<Position> position;
    QString problem;
};
EditOutcome editLeg(const Position& position, std::size_t leg, LegColumn column,
                    const QString& text);

// The position checked: itself, or the first problem in the user's words.
EditOutcome checked(const Position& position);

// A new leg for the position: a call at the money on the front expiry, one bought.
PositionLeg newLeg(const Position& position);

// The strike nearest the futures price of the leg's expiry among whole multiples of a round step.
double atTheMoneyStrike(const Position& position, const SYSTEMTIME& expiry);

}  // namespace velmora

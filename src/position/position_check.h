#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "position/position.h"

namespace velmora {

inline constexpr std::int32_t kMaxLegQuantity = 1000000;
inline constexpr std::size_t kMaxPositionLegs = 200;
// "now" lies in years whose five quarterly expiries still have four-digit years.
inline constexpr std::uint16_t kFirstPositionYear = 1601;
inline constexpr std::uint16_t kLastPositionYear = 9998;

// Why a value cannot be used, as the text after "field: " in a message; none when it can. The
// file reader and checkPosition word every problem alike.
std::optional<std::u16string> nowProblem(const SYSTEMTIME& now);
std::optional<std::u16string> rateProblem(double rate);
std::optional<std::u16string> positiveProblem(double value);  // futures prices, the multiplier
std::optional<std::u16string> volatilityProblem(double volatility);
std::optional<std::u16string> strikeProblem(double strike);
std::optional<std::u16string> quantityProblem(std::int64_t quantity);
std::optional<std::u16string> entryProblem(LegKind kind, double entry);
std::optional<std::u16string> legCountProblem(std::size_t count);
std::optional<std::u16string> expiryCountProblem(std::size_t count);  // 1 to kMaxMarketExpiries

// "expiries[2].smile" and "expiries[2].smile.b": the path of a smile's field (smile_check.h).
std::string smilePath(std::string_view expiryPath, std::string_view field);

// "path: reason", the path as the position file names the field ("legs[2].strike").
std::u16string fieldMessage(std::string_view path, std::u16string_view reason);

// An index as a path writes it ("2").
std::string indexText(std::size_t index);
// "legs[2]" and "legs[2].strike".
std::string legPath(std::size_t leg);
std::string legPath(std::size_t leg, std::string_view field);

// Every problem of the position, one message each in the order of the fields; empty when it can
// be valued. A leg whose expiry is at or before "now" is refused as expired.
std::vector<std::u16string> checkPosition(const Position& position);

// The problems of a scenario.
std::vector<std::u16string> checkScenario(const Scenario& scenario);

}  // namespace velmora

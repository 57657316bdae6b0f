#pragma once

// Positions for the tests: "now" 14 March 2006 10:00, so the five expiries are the 12th of June,
// September and December 2006 and of March and June 2007; the rate 0.07, every expiry at 14300
// and 0.3 unless a test says otherwise.
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "position/engine.h"
#include "position/position.h"
#include "support/time_builders.h"

namespace velmora::test {

inline SYSTEMTIME positionNow() {
    return dateTime(2006, 3, 14, 10);
}

inline Position emptyPosition() {
    Position p;
    p.market = makeMarket(positionNow(), 0.07, 14300.0, 0.3);
    return p;
}

// The date of expiry e (0 .. 4) of the test market.
inline SYSTEMTIME expiryDate(std::size_t e) {
    return emptyPosition().market.expiries[e].date;
}

inline PositionLeg option(LegKind kind, std::size_t expiry, double strike, std::int32_t quantity,
                          std::optional<double> entry = std::nullopt) {
    PositionLeg leg;
    leg.kind = kind;
    leg.expiry = expiryDate(expiry);
    leg.strike = strike;
    leg.quantity = quantity;
    leg.entry = entry;
    return leg;
}

inline PositionLeg call(std::size_t expiry, double strike, std::int32_t quantity,
                        std::optional<double> entry = std::nullopt) {
    return option(LegKind::call, expiry, strike, quantity, entry);
}

inline PositionLeg put(std::size_t expiry, double strike, std::int32_t quantity,
                       std::optional<double> entry = std::nullopt) {
    return option(LegKind::put, expiry, strike, quantity, entry);
}

inline PositionLeg future(std::size_t expiry, std::int32_t quantity,
                          std::optional<double> entry = std::nullopt) {
    return option(LegKind::future, expiry, 0.0, quantity, entry);
}

inline Position positionOf(std::vector<PositionLeg> legs) {
    Position p = emptyPosition();
    p.legs = std::move(legs);
    return p;
}

// The engine of a position that must be valid.
inline PositionEngine engineOf(const Position& position, const Scenario& scenario = {}) {
    std::vector<std::u16string> messages;
    std::optional<PositionEngine> engine = PositionEngine::make(position, scenario, messages);
    EXPECT_TRUE(messages.empty());
    if (!engine) {
        ADD_FAILURE() << "the position was refused";
        std::abort();
    }
    return *engine;
}

}  // namespace velmora::test

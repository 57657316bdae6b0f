#pragma once

#include "position/position.h"

namespace velmora {

// The volatility of a strike on its expiry's smile against futures price F: the smile's at
// ln(K / F) where the expiry has one, else the expiry's volatility. Every strike of an expiry
// without a smile shares its one volatility.
double smileVolatility(const ExpiryMarket& expiry, double strike, double F);

// The volatility an option leg takes at its expiry's market (no scenario shift): its own, else
// its strike's on its expiry's smile at the expiry's futures price, else the expiry's.
double legVolatility(const ExpiryMarket& expiry, const PositionLeg& leg);

// Whether the leg's volatility follows its futures price under the position's sticky rule: an
// option without its own volatility on an expiry with a smile, under sticky moneyness.
bool followsPrice(const Position& position, const ExpiryMarket& expiry, const PositionLeg& leg);

}  // namespace velmora

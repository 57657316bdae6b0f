#pragma once

#include <cstdint>

namespace velmora {

// The multiple of the strike step nearest to the futures price, halves going up (0 without a
// step). Strikes are 64-bit: a price next to INT32_MAX puts them past the 32-bit range.
std::int64_t atmStrike();

// The grid neighbours at or below (lower) and above (upper) the futures price.
struct StrikeBracket {
    std::int64_t lower;
    std::int64_t upper;
};
StrikeBracket bracketStrikes();

// Replaces the legs of theCombination with the strategy of catalogue row `index`, bought or sold,
// then refreshes it. False, and nothing changed, for an index outside 0..13.
bool buildStrategy(std::int32_t index, bool isSold);

void buildSingle(bool isSold, bool isCall);
void buildStraddle(bool isSold);
void buildStrangle(bool isSold);
void buildStrap(bool isSold);
void buildStrip(bool isSold);
void buildBullCallSpread(bool isSold);
void buildBearPutSpread(bool isSold);
void buildRatioCallSpread(bool isSold);
void buildRatioPutSpread(bool isSold);
void buildButterfly(bool isSold, bool isCall);
void buildCondor(bool isSold, bool isCall);

// Moves every strike one grid step up or down, when the grid allows it.
void shiftStrikes(bool up);

// Moves the lower half of the legs one step down and the upper half one step up (up = true), or
// the reverse; a narrowing that makes strikes meet or cross is undone.
void changeWidth(bool up);

// The strike moves of shiftStrikes and changeWidth without the refresh that follows them: true
// when a strike moved; false, with the strikes as they were, when the grid refused the step, a
// narrowing was undone or there was nothing to move (a single leg keeps its strike when widened).
// After any run of these, one refresh gives the combination that the same run of spinner steps
// gives: the moves depend on the strikes and the grid alone.
bool tryShiftStrikes(bool up);
bool tryChangeWidth(bool up);

}  // namespace velmora

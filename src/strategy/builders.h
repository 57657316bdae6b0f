#pragma once

#include <cstdint>

#include "inputs/calc_params.h"
#include "platform/system_time.h"

namespace velmora {

class Combination;
struct Calculation;

// The multiple of the strike step nearest to the futures price, halves going up (0 without a
// step). Strikes are 64-bit: a price next to INT32_MAX puts them past the 32-bit range.
std::int64_t atmStrike(const CalcParams& params);

// The grid neighbours at or below (lower) and above (upper) the futures price.
struct StrikeBracket {
    std::int64_t lower;
    std::int64_t upper;
};
StrikeBracket bracketStrikes(const CalcParams& params);

// Replaces the legs of the combination with the strategy of catalogue row `index`, bought or
// sold, on the parameters' grid, then refreshes it (its totals at `now`). False, and nothing
// changed, for an index outside 0..13.
bool buildStrategy(Combination& combination, const CalcParams& params, const SYSTEMTIME& now,
                   std::int32_t index, bool isSold);
bool buildStrategy(Calculation& calculation, std::int32_t index, bool isSold);

// The strike moves of shiftStrikes and changeWidth without the refresh that follows them: true
// when a strike moved; false, with the strikes as they were, when the grid refused the step, a
// narrowing was undone or there was nothing to move (a single leg keeps its strike when widened).
// After any run of these, one refresh gives the combination that the same run of spinner steps
// gives: the moves depend on the strikes and the grid alone.
bool tryShiftStrikes(Combination& combination, const CalcParams& params, bool up);
bool tryChangeWidth(Combination& combination, const CalcParams& params, bool up);

// Moves every strike one grid step up or down, when the grid allows it, and refreshes.
void shiftStrikes(Combination& combination, const CalcParams& params, const SYSTEMTIME& now,
                  bool up);
void shiftStrikes(Calculation& calculation, bool up);

// Moves the lower half of the legs one step down and the upper half one step up (up = true), or
// the reverse, and refreshes; a narrowing that makes strikes meet or cross is undone.
void changeWidth(Combination& combination, const CalcParams& params, const SYSTEMTIME& now,
                 bool up);
void changeWidth(Calculation& calculation, bool up);

// The window's: each of the above on theCombination, calcParams() and today (the local clock).
std::int64_t atmStrike();
StrikeBracket bracketStrikes();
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

void shiftStrikes(bool up);
void changeWidth(bool up);
bool tryShiftStrikes(bool up);
bool tryChangeWidth(bool up);

}  // namespace velmora

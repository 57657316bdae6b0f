/*
 * Builds the catalogue strategies as sets of legs around the futures price and moves their strikes
 * along the grid. A builder picks strikes with atmStrike or bracketStrikes and hands a list of leg
 * plans to build, which replaces the legs and refreshes the combination once. The try functions
 * change strikes alone, while shiftStrikes and changeWidth also refresh. Spreading and the grid
 * test go by leg position, so plans are listed from the lowest strike to the highest. The
 * overloads differ in where parameters and time come from: arguments, a Calculation, or the
 * window's globals and the local clock.
 */
#include "strategy/builders.h"

#include <initializer_list>
#include <memory>

#include "inputs/calc_params.h"
#include "platform/clock.h"
#include "strategy/calculation.h"
#include "strategy/combination.h"
#include "strategy/payoff_curve.h"

namespace velmora {
namespace {

// One leg to create. The strike stays 64-bit until the leg is built, since adding a step to a
// strike near the 32-bit limit would overflow.
struct LegPlan {
    std::int32_t quantity;
    bool isSold;
    bool isCall;
    std::int64_t strike;
};

// What a builder works on: the combination, and the parameters and moment it is priced at.
struct Target {
    // References, not copies: a Target is meant to live only for the builder call it is passed to.
    Combination& combination;
    const CalcParams& params;
    const SYSTEMTIME& now;
};

// Replaces the legs with the given ones, built at the futures price, then refreshes.
void build(const Target& t, std::initializer_list<LegPlan> legs) {
    const double F = static_cast<double>(t.params.price);
    t.combination.clearLegs();
    for (const LegPlan& leg : legs) {
        t.combination.addLeg(
            std::make_unique<Leg>(0.0, F, leg.quantity, leg.isSold, leg.isCall, leg.strike));
    }
    // One refresh after the last leg, so the totals are computed for the whole strategy and not
    // for a half-built one.
    refresh(t.combination, t.params, t.now);
}

// True when the first leg moved by `firstMove` and the last by `lastMove` stay on the grid.
bool staysOnGrid(const Combination& c, const CalcParams& p, std::int64_t firstMove,
                 std::int64_t lastMove) {
    // Needs at least one leg, as legs are numbered from 1; callers test legCount first. Checking
    // the two ends is enough while strikes ascend. Both bounds are inclusive: with a grid of 90 to
    // 110, strikes 95 and 105 may widen by 5 to 90 and 110, but the next step to 85 and 115 is
    // refused.
    const std::int32_t n = c.legCount();
    const double first = c.legStrike(1) + static_cast<double>(firstMove);
    const double last = c.legStrike(n) + static_cast<double>(lastMove);
    return static_cast<double>(lowestStrike(p)) <= first &&
           static_cast<double>(highestStrike(p)) >= last;
}

// Moves the outer legs apart by `c` steps each (the middle leg of an odd count stays).
void spread(Combination& combination, const CalcParams& p, std::int64_t c) {
    const std::int32_t n = combination.legCount();
    // With four legs, half is 2: strikes 95, 100, 105, 110 and a step of 5 widen to 90, 95, 110,
    // 115, so only the middle gap grows. With three legs, half is 1 and leg 2 is skipped. A
    // negative c reverses the directions.
    const std::int32_t half = n / 2;
    for (std::int32_t i = 1; i <= n; ++i) {
        if (n % 2 == 1 && i == half + 1) {
            continue;
        }
        Leg& leg = *combination.legAt(i);
        leg.strike += static_cast<double>((i > half ? 1 : -1) * c * std::int64_t{p.strikeStep});
    }
}

bool strikesAscend(const Combination& c) {
    for (std::int32_t i = 2; i <= c.legCount(); ++i) {
        // Equal strikes fail too, which is what makes a narrowing stop before two legs meet.
        if (!(c.legStrike(i) > c.legStrike(i - 1))) {
            return false;
        }
    }
    return true;
}

// True when the outer legs can move apart by `c` steps each without leaving the grid.
bool widthFits(const Combination& combination, const CalcParams& p, std::int64_t c) {
    const std::int64_t step = p.strikeStep;
    // The leg count is tested first because staysOnGrid reads leg 1. For a narrowing, c is
    // negative and the ends move inwards.
    return combination.legCount() != 0 && staysOnGrid(combination, p, -c * step, c * step);
}

// spread(c), undone when a narrowing makes strikes meet or cross; false when undone.
bool spreadUnlessCrossing(Combination& combination, const CalcParams& p, std::int64_t c) {
    spread(combination, p, c);
    // The grid test sees only the outer legs, so crossing is checked here after the move. Strikes
    // 100 and 105 narrowed by 5 would become 105 and 100, and the opposite spread puts them back.
    // Widening cannot make ascending strikes meet, so it skips the check.
    if (c < 0 && !strikesAscend(combination)) {
        spread(combination, p, -c);
        return false;
    }
    return true;
}

void single(const Target& t, bool s, bool isCall) {
    build(t, {{1, s, isCall, atmStrike(t.params)}});
}

// Both legs share one strike. Widened from 100 and 100 to 95 and 105, the pair cannot be narrowed
// back, because meeting strikes are undone.
void straddle(const Target& t, bool s) {
    const std::int64_t a = atmStrike(t.params);
    build(t, {{1, s, true, a}, {1, s, false, a}});
}

void strangle(const Target& t, bool s) {
    const auto [l, u] = bracketStrikes(t.params);
    build(t, {{1, s, false, l}, {1, s, true, u}});
}

// The strangle's strikes with the call doubled; strip doubles the put instead.
void strap(const Target& t, bool s) {
    const auto [l, u] = bracketStrikes(t.params);
    build(t, {{1, s, false, l}, {2, s, true, u}});
}

void strip(const Target& t, bool s) {
    const auto [l, u] = bracketStrikes(t.params);
    build(t, {{2, s, false, l}, {1, s, true, u}});
}

// In the spreads, s is the side of the main leg and !s that of the opposite one. Unsold, this buys
// the lower call and sells the upper.
void bullCallSpread(const Target& t, bool s) {
    const auto [l, u] = bracketStrikes(t.params);
    build(t, {{1, s, true, l}, {1, !s, true, u}});
}

// The main leg is the upper put here, yet the lower one is listed first to keep the strikes
// ascending.
void bearPutSpread(const Target& t, bool s) {
    const auto [l, u] = bracketStrikes(t.params);
    build(t, {{1, !s, false, l}, {1, s, false, u}});
}

void ratioCallSpread(const Target& t, bool s) {
    const auto [l, u] = bracketStrikes(t.params);
    build(t, {{1, s, true, l}, {2, !s, true, u}});
}

void ratioPutSpread(const Target& t, bool s) {
    const auto [l, u] = bracketStrikes(t.params);
    build(t, {{2, !s, false, l}, {1, s, false, u}});
}

// The middle leg has quantity 2 on the opposite side, balancing the two outer legs of 1 each.
void butterfly(const Target& t, bool s, bool isCall) {
    const std::int64_t a = atmStrike(t.params);
    const std::int64_t step = t.params.strikeStep;
    build(t, {{1, s, isCall, a - step}, {2, !s, isCall, a}, {1, s, isCall, a + step}});
}

// Four neighbouring strikes, the price lying between the middle two: at a price of 102 and a step
// of 5 they are 95, 100, 105 and 110.
void condor(const Target& t, bool s, bool isCall) {
    const auto [l, u] = bracketStrikes(t.params);
    const std::int64_t step = t.params.strikeStep;
    build(t, {{1, s, isCall, l - step},
              {1, !s, isCall, l},
              {1, !s, isCall, u},
              {1, s, isCall, u + step}});
}

// The window's combination, priced at calcParams() and today.
Target window(const SYSTEMTIME& now) {
    // The result refers to `now`. A temporary from localNow() lasts until the end of the full
    // expression, which covers a builder called in that same statement; a Target stored in a
    // variable would outlive it.
    return {theCombination, calcParams(), now};
}

}  // namespace

std::int64_t atmStrike(const CalcParams& p) {
    // Without a step there is no grid to place the price on, so this returns before priceOnGrid is
    // asked.
    if (p.strikeStep == 0) {
        return 0;
    }
    const PriceOnGrid onGrid = priceOnGrid(p);
    // With a step of 10, a price of 104 gives 100 and 105 gives 110.
    return onGrid.fraction >= 0.5 ? p.strikeStep * (onGrid.quotient + 1)
                                  : p.strikeStep * onGrid.quotient;
}

std::int64_t atmStrike() {
    return atmStrike(calcParams());
}

StrikeBracket bracketStrikes(const CalcParams& p) {
    const std::int64_t a = atmStrike(p);
    // The nearest strike may lie on either side of the price, so this decides which neighbour
    // completes the pair. With a step of 5, 102 rounds to 100 and gives 100 and 105; 103 rounds to
    // 105 and gives the same pair. A price exactly on 100 is the lower strike. With a step of 0
    // both are 0.
    if (static_cast<double>(p.price) >= static_cast<double>(a)) {
        return {a, a + std::int64_t{p.strikeStep}};
    }
    return {a - std::int64_t{p.strikeStep}, a};
}

StrikeBracket bracketStrikes() {
    return bracketStrikes(calcParams());
}

bool buildStrategy(Combination& combination, const CalcParams& params, const SYSTEMTIME& now,
                   std::int32_t index, bool isSold) {
    const Target t{combination, params, now};
    // The case numbers are the catalogue's row order, so reordering either side alone would build
    // the wrong strategy. An unknown index returns before the legs are cleared.
    switch (index) {
        case 0: single(t, isSold, true); return true;
        case 1: single(t, isSold, false); return true;
        case 2: straddle(t, isSold); return true;
        case 3: strangle(t, isSold); return true;
        case 4: strap(t, isSold); return true;
        case 5: strip(t, isSold); return true;
        case 6: bullCallSpread(t, isSold); return true;
        case 7: bearPutSpread(t, isSold); return true;
        case 8: ratioCallSpread(t, isSold); return true;
        case 9: ratioPutSpread(t, isSold); return true;
        case 10: butterfly(t, isSold, true); return true;
        case 11: butterfly(t, isSold, false); return true;
        case 12: condor(t, isSold, true); return true;
        case 13: condor(t, isSold, false); return true;
        default: return false;
    }
}

bool buildStrategy(Calculation& calculation, std::int32_t index, bool isSold) {
    // Uses the moment stored in the calculation, not the clock, so repeated builds are priced at
    // the same time.
    return buildStrategy(calculation.combination, calculation.params, calculation.now, index,
                         isSold);
}

bool buildStrategy(std::int32_t index, bool isSold) {
    return buildStrategy(theCombination, calcParams(), localNow(), index, isSold);
}

// These direct forms run the same builders as the indexed buildStrategy, but take the clock anew
// on each call.
void buildSingle(bool s, bool isCall) {
    single(window(localNow()), s, isCall);
}
void buildStraddle(bool s) {
    straddle(window(localNow()), s);
}
void buildStrangle(bool s) {
    strangle(window(localNow()), s);
}
void buildStrap(bool s) {
    strap(window(localNow()), s);
}
void buildStrip(bool s) {
    strip(window(localNow()), s);
}
void buildBullCallSpread(bool s) {
    bullCallSpread(window(localNow()), s);
}
void buildBearPutSpread(bool s) {
    bearPutSpread(window(localNow()), s);
}
void buildRatioCallSpread(bool s) {
    ratioCallSpread(window(localNow()), s);
}
void buildRatioPutSpread(bool s) {
    ratioPutSpread(window(localNow()), s);
}
void buildButterfly(bool s, bool isCall) {
    butterfly(window(localNow()), s, isCall);
}
void buildCondor(bool s, bool isCall) {
    condor(window(localNow()), s, isCall);
}

bool tryShiftStrikes(Combination& combination, const CalcParams& p, bool up) {
    const std::int64_t d = up ? std::int64_t{p.strikeStep} : -std::int64_t{p.strikeStep};
    // Both ends are tested before any strike changes, so the move applies to all legs or to none.
    if (combination.legCount() == 0 || !staysOnGrid(combination, p, d, d)) {
        return false;
    }
    for (std::int32_t i = 1; i <= combination.legCount(); ++i) {
        combination.legAt(i)->strike += static_cast<double>(d);
    }
    return true;
}

bool tryChangeWidth(Combination& combination, const CalcParams& p, bool up) {
    const std::int64_t c = up ? 1 : -1;
    if (!widthFits(combination, p, c)) {
        return false;
    }
    // The spread must run before the count is tested. A single leg passes the grid test but is
    // skipped as the middle leg, so success is reported only for two legs or more.
    return spreadUnlessCrossing(combination, p, c) && combination.legCount() > 1;
}

void shiftStrikes(Combination& combination, const CalcParams& p, const SYSTEMTIME& now, bool up) {
    if (tryShiftStrikes(combination, p, up)) {
        refresh(combination, p, now);
    }
}

void changeWidth(Combination& combination, const CalcParams& p, const SYSTEMTIME& now, bool up) {
    const std::int64_t c = up ? 1 : -1;
    // Repeats the steps of tryChangeWidth instead of calling it, because its false does not tell a
    // refusal by the grid, which needs no refresh, from an undone narrowing or a single leg, which
    // are refreshed here.
    if (!widthFits(combination, p, c)) {
        return;
    }
    spreadUnlessCrossing(combination, p, c);
    refresh(combination, p, now);  // also after an undone narrowing
}

void shiftStrikes(Calculation& calculation, bool up) {
    shiftStrikes(calculation.combination, calculation.params, calculation.now, up);
}

void changeWidth(Calculation& calculation, bool up) {
    changeWidth(calculation.combination, calculation.params, calculation.now, up);
}

// The window's totals stay as they were until a refresh follows.
bool tryShiftStrikes(bool up) {
    return tryShiftStrikes(theCombination, calcParams(), up);
}

bool tryChangeWidth(bool up) {
    return tryChangeWidth(theCombination, calcParams(), up);
}

void shiftStrikes(bool up) {
    shiftStrikes(theCombination, calcParams(), localNow(), up);
}

void changeWidth(bool up) {
    changeWidth(theCombination, calcParams(), localNow(), up);
}

}  // namespace velmora

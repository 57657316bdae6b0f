#include "strategy/builders.h"

#include <initializer_list>
#include <memory>

#include "inputs/calc_params.h"
#include "strategy/combination.h"
#include "strategy/payoff_curve.h"

namespace velmora {
namespace {

struct LegPlan {
    std::int32_t quantity;
    bool isSold;
    bool isCall;
    std::int64_t strike;
};

std::int64_t step() {
    return calcParams().strikeStep;
}

// Replaces the legs with the given ones, built at the current futures price, then refreshes.
void build(std::initializer_list<LegPlan> legs) {
    const double F = static_cast<double>(calcParams().price);
    theCombination.clearLegs();
    for (const LegPlan& leg : legs) {
        theCombination.addLeg(
            std::make_unique<Leg>(0.0, F, leg.quantity, leg.isSold, leg.isCall, leg.strike));
    }
    refresh(theCombination);
}

// True when the first leg moved by `firstMove` and the last by `lastMove` stay on the grid.
bool staysOnGrid(std::int64_t firstMove, std::int64_t lastMove) {
    const std::int32_t n = theCombination.legCount();
    const double first = theCombination.legStrike(1) + static_cast<double>(firstMove);
    const double last = theCombination.legStrike(n) + static_cast<double>(lastMove);
    return static_cast<double>(lowestStrike()) <= first &&
           static_cast<double>(highestStrike()) >= last;
}

// Moves the outer legs apart by `c` steps each (the middle leg of an odd count stays).
void spread(std::int64_t c) {
    const std::int32_t n = theCombination.legCount();
    const std::int32_t half = n / 2;
    for (std::int32_t i = 1; i <= n; ++i) {
        if (n % 2 == 1 && i == half + 1) {
            continue;
        }
        Leg& leg = *theCombination.legAt(i);
        leg.strike += static_cast<double>((i > half ? 1 : -1) * c * step());
    }
}

bool strikesAscend() {
    for (std::int32_t i = 2; i <= theCombination.legCount(); ++i) {
        if (!(theCombination.legStrike(i) > theCombination.legStrike(i - 1))) {
            return false;
        }
    }
    return true;
}

// True when the outer legs can move apart by `c` steps each without leaving the grid.
bool widthFits(std::int64_t c) {
    return theCombination.legCount() != 0 && staysOnGrid(-c * step(), c * step());
}

// spread(c), undone when a narrowing makes strikes meet or cross; false when undone.
bool spreadUnlessCrossing(std::int64_t c) {
    spread(c);
    if (c < 0 && !strikesAscend()) {
        spread(-c);
        return false;
    }
    return true;
}

}  // namespace

std::int64_t atmStrike() {
    const CalcParams& p = calcParams();
    if (p.strikeStep == 0) {
        return 0;
    }
    const PriceOnGrid onGrid = priceOnGrid(p);
    return onGrid.fraction >= 0.5 ? p.strikeStep * (onGrid.quotient + 1)
                                  : p.strikeStep * onGrid.quotient;
}

StrikeBracket bracketStrikes() {
    const std::int64_t a = atmStrike();
    if (static_cast<double>(calcParams().price) >= static_cast<double>(a)) {
        return {a, a + step()};
    }
    return {a - step(), a};
}

void buildSingle(bool s, bool isCall) {
    build({{1, s, isCall, atmStrike()}});
}

void buildStraddle(bool s) {
    const std::int64_t a = atmStrike();
    build({{1, s, true, a}, {1, s, false, a}});
}

void buildStrangle(bool s) {
    const auto [l, u] = bracketStrikes();
    build({{1, s, false, l}, {1, s, true, u}});
}

void buildStrap(bool s) {
    const auto [l, u] = bracketStrikes();
    build({{1, s, false, l}, {2, s, true, u}});
}

void buildStrip(bool s) {
    const auto [l, u] = bracketStrikes();
    build({{2, s, false, l}, {1, s, true, u}});
}

void buildBullCallSpread(bool s) {
    const auto [l, u] = bracketStrikes();
    build({{1, s, true, l}, {1, !s, true, u}});
}

void buildBearPutSpread(bool s) {
    const auto [l, u] = bracketStrikes();
    build({{1, !s, false, l}, {1, s, false, u}});
}

void buildRatioCallSpread(bool s) {
    const auto [l, u] = bracketStrikes();
    build({{1, s, true, l}, {2, !s, true, u}});
}

void buildRatioPutSpread(bool s) {
    const auto [l, u] = bracketStrikes();
    build({{2, !s, false, l}, {1, s, false, u}});
}

void buildButterfly(bool s, bool isCall) {
    const std::int64_t a = atmStrike();
    build({{1, s, isCall, a - step()}, {2, !s, isCall, a}, {1, s, isCall, a + step()}});
}

void buildCondor(bool s, bool isCall) {
    const auto [l, u] = bracketStrikes();
    build({{1, s, isCall, l - step()},
           {1, !s, isCall, l},
           {1, !s, isCall, u},
           {1, s, isCall, u + step()}});
}

bool buildStrategy(std::int32_t index, bool isSold) {
    switch (index) {
        case 0: buildSingle(isSold, true); return true;
        case 1: buildSingle(isSold, false); return true;
        case 2: buildStraddle(isSold); return true;
        case 3: buildStrangle(isSold); return true;
        case 4: buildStrap(isSold); return true;
        case 5: buildStrip(isSold); return true;
        case 6: buildBullCallSpread(isSold); return true;
        case 7: buildBearPutSpread(isSold); return true;
        case 8: buildRatioCallSpread(isSold); return true;
        case 9: buildRatioPutSpread(isSold); return true;
        case 10: buildButterfly(isSold, true); return true;
        case 11: buildButterfly(isSold, false); return true;
        case 12: buildCondor(isSold, true); return true;
        case 13: buildCondor(isSold, false); return true;
        default: return false;
    }
}

bool tryShiftStrikes(bool up) {
    const std::int64_t d = up ? step() : -step();
    if (theCombination.legCount() == 0 || !staysOnGrid(d, d)) {
        return false;
    }
    for (std::int32_t i = 1; i <= theCombination.legCount(); ++i) {
        theCombination.legAt(i)->strike += static_cast<double>(d);
    }
    return true;
}

void shiftStrikes(bool up) {
    if (tryShiftStrikes(up)) {
        refresh(theCombination);
    }
}

bool tryChangeWidth(bool up) {
    const std::int64_t c = up ? 1 : -1;
    if (!widthFits(c)) {
        return false;
    }
    return spreadUnlessCrossing(c) && theCombination.legCount() > 1;
}

void changeWidth(bool up) {
    const std::int64_t c = up ? 1 : -1;
    if (!widthFits(c)) {
        return;
    }
    spreadUnlessCrossing(c);
    refresh(theCombination);  // also after an undone narrowing
}

}  // namespace velmora

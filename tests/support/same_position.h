/*
 * Compares two positions field by field and reports each difference as a gtest expectation. The
 * bool helpers only answer; the two expect functions turn the answers into failures, and
 * expectSamePosition hands each expiry's smile to expectSameSmile. A failed ASSERT leaves just the
 * function it stands in, so after a smile mismatch the remaining expiries and the legs are still
 * compared.
 */
#pragma once

// Whether two positions are the same to the bit: every date, number, choice and smile.
#include <bit>
#include <cstdint>
#include <optional>

#include <gtest/gtest.h>

#include "position/position.h"

namespace velmora::test {

// Stricter than == for zeros, since 0.0 and -0.0 differ here, and looser for NaN, since a NaN
// equals another with the same bits.
inline bool sameDouble(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Two empty values are the same, an empty and a set one are not. Once has_value() agrees, a set
// `a` means `b` is set too, so both can be dereferenced.
inline bool sameOptional(const std::optional<double>& a, const std::optional<double>& b) {
    return a.has_value() == b.has_value() && (!a || sameDouble(*a, *b));
}

inline bool sameMoment(const SYSTEMTIME& a, const SYSTEMTIME& b) {
    return sameDate(a, b) && a.hour == b.hour && a.minute == b.minute && a.second == b.second &&
           a.millisecond == b.millisecond;
}

inline bool sameDoubles(const std::vector<double>& a, const std::vector<double>& b) {
    // The sizes must be compared first: this form of std::equal reads as many elements from `b` as
    // `a` has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), sameDouble);
}

// The smile as a position holds it: its kind, years, parameters or points and range.
inline void expectSameSmile(const std::optional<Smile>& a, const std::optional<Smile>& b) {
    // Has to be fatal, because the lines below dereference both smiles after testing only `a`.
    ASSERT_EQ(a.has_value(), b.has_value());
    if (!a) {
        return;
    }
    EXPECT_EQ(a->kind(), b->kind());
    EXPECT_TRUE(sameDouble(a->years(), b->years()));
    EXPECT_TRUE(sameDouble(a->lowestK, b->lowestK));
    EXPECT_TRUE(sameDouble(a->highestK, b->highestK));
    // The parameters and the curve points are both compared whatever the kind, so a difference in
    // the part a kind does not use would fail too.
    const SviParams& p = a->svi();
    const SviParams& q = b->svi();
    EXPECT_TRUE(sameDouble(p.a, q.a) && sameDouble(p.b, q.b) && sameDouble(p.rho, q.rho) &&
                sameDouble(p.m, q.m) && sameDouble(p.s, q.s));
    EXPECT_TRUE(sameDoubles(a->curve().logMoneyness(), b->curve().logMoneyness()));
    EXPECT_TRUE(sameDoubles(a->curve().totalVariances(), b->curve().totalVariances()));
}

inline void expectSamePosition(const Position& a, const Position& b) {
    EXPECT_TRUE(sameMoment(a.market.now, b.market.now));
    EXPECT_TRUE(sameDouble(a.market.rate, b.market.rate));
    EXPECT_TRUE(sameDouble(a.market.futuresPrice, b.market.futuresPrice));
    EXPECT_TRUE(sameDouble(a.market.volatility, b.market.volatility));
    EXPECT_TRUE(sameDouble(a.market.multiplier, b.market.multiplier));
    EXPECT_EQ(a.market.style, b.market.style);
    // Stops here on unequal counts, as the loop indexes both lists with one counter. Entries are
    // paired by index, so the same expiries in another order do not match.
    ASSERT_EQ(a.market.expiries.size(), b.market.expiries.size());
    for (std::size_t e = 0; e < a.market.expiries.size(); ++e) {
        const ExpiryMarket& x = a.market.expiries[e];
        const ExpiryMarket& y = b.market.expiries[e];
        EXPECT_TRUE(sameMoment(x.date, y.date));
        EXPECT_TRUE(sameDouble(x.futuresPrice, y.futuresPrice));
        EXPECT_TRUE(sameDouble(x.volatility, y.volatility));
        expectSameSmile(x.smile, y.smile);
    }
    EXPECT_EQ(a.model, b.model);
    EXPECT_EQ(a.curveRule, b.curveRule);
    EXPECT_EQ(a.sticky, b.sticky);
    ASSERT_EQ(a.legs.size(), b.legs.size());
    for (std::size_t i = 0; i < a.legs.size(); ++i) {
        EXPECT_EQ(a.legs[i].kind, b.legs[i].kind);
        // Uses sameDate alone, without the hour to millisecond fields that sameMoment adds for the
        // market's dates.
        EXPECT_TRUE(sameDate(a.legs[i].expiry, b.legs[i].expiry));
        EXPECT_TRUE(sameDouble(a.legs[i].strike, b.legs[i].strike));
        EXPECT_EQ(a.legs[i].quantity, b.legs[i].quantity);
        EXPECT_TRUE(sameOptional(a.legs[i].entry, b.legs[i].entry));
        EXPECT_TRUE(sameOptional(a.legs[i].volatility, b.legs[i].volatility));
    }
}

}  // namespace velmora::test

/*
 * Checks which strategies are offered for a market view, on which side and in which order, and how
 * each offer is labelled and tagged. Expected offers are written as side and row pairs, and
 * sidesAndIndices cuts the real offers down to the same shape so that whole lists compare in one
 * step. The last test ties each catalogue row's index to its position, so the row numbers in the
 * tables can be read as positions.
 */
#include "strategy/catalogue.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

struct Expected {
    bool isSold;
    std::int32_t index;
};

std::vector<Expected> sidesAndIndices(std::int32_t outlook, bool limited) {
    std::vector<Expected> out;
    for (const StrategyOffer& offer : offersFor(outlook, limited)) {
        out.push_back({offer.isSold, offer.index});
    }
    return out;
}

bool operator==(const Expected& a, const Expected& b) {
    return a.isSold == b.isSold && a.index == b.index;
}

// gtest finds this through argument-dependent lookup, so it has to stay in the namespace of
// Expected; a mismatch then prints as "sell 7" rather than as raw bytes.
void PrintTo(const Expected& e, std::ostream* os) {
    *os << (e.isSold ? "sell " : "buy ") << e.index;
}

constexpr bool B = false;  // buy
constexpr bool S = true;   // sell

TEST(OffersFor, FollowTheViewsAndTheLossCodes) {
    struct Case {
        MarketOutlook outlook;
        bool limited;
        std::vector<Expected> offers;
    };
    // A sharp move gives this list with and without the limit. Sideways flips every side of it
    // and, when limited, keeps only rows 10 to 13.
    const std::vector<Expected> sharp = {{B, 2}, {B, 3},  {B, 4},  {B, 5},  {S, 8},
                                         {S, 9}, {S, 10}, {S, 11}, {S, 12}, {S, 13}};
    const Case cases[] = {
        {MarketOutlook::rise, false, {{B, 0}, {S, 1}, {B, 6}, {S, 7}}},
        {MarketOutlook::rise, true, {{B, 0}, {B, 6}, {S, 7}}},
        {MarketOutlook::fall, false, {{S, 0}, {B, 1}, {S, 6}, {B, 7}}},
        {MarketOutlook::fall, true, {{B, 1}, {S, 6}, {B, 7}}},
        {MarketOutlook::sharpMove, false, sharp},
        {MarketOutlook::sharpMove, true, sharp},
        {MarketOutlook::sideways,
         false,
         {{S, 2}, {S, 3}, {S, 4}, {S, 5}, {B, 8}, {B, 9}, {B, 10}, {B, 11}, {B, 12}, {B, 13}}},
        {MarketOutlook::sideways, true, {{B, 10}, {B, 11}, {B, 12}, {B, 13}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sidesAndIndices(static_cast<std::int32_t>(c.outlook), c.limited), c.offers)
            << "outlook " << static_cast<int>(c.outlook) << (c.limited ? " limited" : "");
    }
    // The outlook codes run from 0 to 3; a code on either side of that range gives an empty list.
    EXPECT_TRUE(offersFor(4, false).empty());
    EXPECT_TRUE(offersFor(-1, true).empty());
}

TEST(OffersFor, LabelsAndTags) {
    const std::vector<StrategyOffer> rise = offersFor(0, true);
    ASSERT_EQ(rise.size(), 3U);
    EXPECT_EQ(rise[0].label, u"Купить КОЛЛ");
    EXPECT_EQ(rise[1].label, u"Купить Спред быка, КОЛЛ");
    EXPECT_EQ(rise[2].label, u"Продать Спред медведя, ПУТ");
    EXPECT_EQ(rise[0].tag, 0U) << "bought row 0";
    // A sold offer carries 0x10000 on top of its row: 0x10000 + 7 here, and 65536 + 13 = 65549 for
    // row 13 below.
    EXPECT_EQ(rise[2].tag, 0x10007U);

    const std::vector<StrategyOffer> sharp = offersFor(2, false);
    EXPECT_EQ(sharp.back().tag, 65549U) << "sold row 13";
    std::size_t longest = 0;
    for (std::int32_t outlook = 0; outlook < 4; ++outlook) {
        for (const StrategyOffer& offer : offersFor(outlook, false)) {
            longest = std::max(longest, offer.label.size());
        }
    }
    EXPECT_EQ(longest, 26U) << "Продать Спред медведя, ПУТ";
}

TEST(StrategyCatalogue, RowsAreInIndexOrder) {
    const auto& rows = strategyCatalogue();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].index, static_cast<std::int32_t>(i));
    }
    EXPECT_EQ(rows[2].name, u"Стреддл");
    EXPECT_EQ(rows[13].name, u"Кондор ПУТ");
}

}  // namespace
}  // namespace velmora

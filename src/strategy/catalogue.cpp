/*
 * Keeps a constant table of strategies and picks from it the buy or sell offers that suit a market
 * outlook. offersFor turns the outlook into a view code and a choice of columns, then scans the
 * table in order and takes at most one side of a row. The table never changes, and an offer
 * carries its row's index both plainly and packed into a tag.
 */
#include "strategy/catalogue.h"

namespace velmora {
namespace {

// A row's index equals its position here. Columns after it: buy and sell move view, buy and sell
// trend view, buy and sell loss.
constexpr std::array<StrategyTemplate, kStrategyCount> kCatalogue{{
    {u"КОЛЛ", 0, 0, 0, 1, 2, 1, 2},
    {u"ПУТ", 1, 0, 0, 2, 1, 1, 2},
    {u"Стреддл", 2, 1, 2, 0, 0, 0, 2},
    {u"Стренгл", 3, 1, 2, 0, 0, 0, 2},
    {u"Стрэп", 4, 1, 2, 0, 0, 0, 2},
    {u"Стрип", 5, 1, 2, 0, 0, 0, 2},
    {u"Спред быка, КОЛЛ", 6, 0, 0, 1, 2, 1, 1},
    {u"Спред медведя, ПУТ", 7, 0, 0, 2, 1, 1, 1},
    {u"Рэйтио-спред КОЛЛ", 8, 2, 1, 0, 0, 2, 0},
    {u"Рэйтио-спред ПУТ", 9, 2, 1, 0, 0, 2, 0},
    {u"Бабочка КОЛЛ", 10, 2, 1, 0, 0, 1, 0},
    {u"Бабочка ПУТ", 11, 2, 1, 0, 0, 1, 0},
    {u"Кондор КОЛЛ", 12, 2, 1, 0, 0, 1, 0},
    {u"Кондор ПУТ", 13, 2, 1, 0, 0, 1, 0},
}};

// Only this code is filtered out, so a loss of 0 (not stated) passes the limited-loss filter.
constexpr std::uint8_t kUnlimitedLoss = 2;

// The view code an outlook looks for, and whether it is a move view (else a trend view).
struct OutlookView {
    bool isMoveView;
    std::uint8_t code;
};

// An unlisted number matches no case and returns false with view untouched.
bool outlookView(std::int32_t outlook, OutlookView& view) {
    switch (static_cast<MarketOutlook>(outlook)) {
        case MarketOutlook::rise: view = {false, 1}; return true;
        case MarketOutlook::fall: view = {false, 2}; return true;
        case MarketOutlook::sharpMove: view = {true, 1}; return true;
        case MarketOutlook::sideways: view = {true, 2}; return true;
    }
    return false;
}

}  // namespace

const std::array<StrategyTemplate, kStrategyCount>& strategyCatalogue() {
    return kCatalogue;
}

// The mask keeps a negative index out of the sold bit. Index 13 sold gives 0x1000D.
std::uint32_t offerTag(std::int32_t index, bool isSold) {
    return (isSold ? 0x10000U : 0U) | (static_cast<std::uint32_t>(index) & 0xFFFFU);
}

std::vector<StrategyOffer> offersFor(std::int32_t outlook, bool limitedLossOnly) {
    std::vector<StrategyOffer> offers;
    OutlookView view{};
    if (!outlookView(outlook, view)) {
        return offers;
    }
    for (const StrategyTemplate& row : kCatalogue) {
        const std::uint8_t buyView = view.isMoveView ? row.buyMoveView : row.buyTrendView;
        const std::uint8_t sellView = view.isMoveView ? row.sellMoveView : row.sellTrendView;
        bool isSold = false;
        // view.code is 1 or 2, so a 0 column never matches, and no row has the same nonzero code
        // for both sides. Sideways (move code 2) sells row 2, whose codes are 1 and 2, and buys
        // row 10, whose codes are 2 and 1.
        if (buyView == view.code) {
            isSold = false;
        } else if (sellView == view.code) {
            isSold = true;
        } else {
            continue;
        }
        if (limitedLossOnly && (isSold ? row.sellLoss : row.buyLoss) == kUnlimitedLoss) {
            continue;
        }
        std::u16string label(isSold ? u"Продать " : u"Купить ");
        label += row.name;
        offers.push_back({row.index, isSold, std::move(label), offerTag(row.index, isSold)});
    }
    return offers;
}

}  // namespace velmora

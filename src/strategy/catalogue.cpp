/*
 * Turns a market outlook into the strategies to buy or sell, drawn from one fixed table. offersFor
 * translates the outlook into a view code, matches it against the buy and sell columns of the rows
 * and packs the hits with a tag and a Russian label. offerText later finds the row again through
 * the index to word the offer in the run's language. The table is constant, so the functions share
 * no changing state and need no order of calls.
 */
#include "strategy/catalogue.h"

#include "platform/words.h"

namespace velmora {
namespace {

// The offer's verb before the strategy's name.
constexpr SourceText kBuy = VELMORA_TR("Catalogue", "Купить ");
constexpr SourceText kSell = VELMORA_TR("Catalogue", "Продать ");

// Fewer rows than kStrategyCount would still compile and leave zeroed entries at the end, so the
// count has to change with the table.
constexpr std::array<StrategyTemplate, kStrategyCount> kCatalogue{{
    {VELMORA_MARK("Catalogue", "КОЛЛ"), 0, 0, 0, 1, 2, 1, 2},
    {VELMORA_MARK("Catalogue", "ПУТ"), 1, 0, 0, 2, 1, 1, 2},
    {VELMORA_MARK("Catalogue", "Стреддл"), 2, 1, 2, 0, 0, 0, 2},
    {VELMORA_MARK("Catalogue", "Стренгл"), 3, 1, 2, 0, 0, 0, 2},
    {VELMORA_MARK("Catalogue", "Стрэп"), 4, 1, 2, 0, 0, 0, 2},
    {VELMORA_MARK("Catalogue", "Стрип"), 5, 1, 2, 0, 0, 0, 2},
    {VELMORA_MARK("Catalogue", "Спред быка, КОЛЛ"), 6, 0, 0, 1, 2, 1, 1},
    {VELMORA_MARK("Catalogue", "Спред медведя, ПУТ"), 7, 0, 0, 2, 1, 1, 1},
    {VELMORA_MARK("Catalogue", "Рэйтио-спред КОЛЛ"), 8, 2, 1, 0, 0, 2, 0},
    {VELMORA_MARK("Catalogue", "Рэйтио-спред ПУТ"), 9, 2, 1, 0, 0, 2, 0},
    {VELMORA_MARK("Catalogue", "Бабочка КОЛЛ"), 10, 2, 1, 0, 0, 1, 0},
    {VELMORA_MARK("Catalogue", "Бабочка ПУТ"), 11, 2, 1, 0, 0, 1, 0},
    {VELMORA_MARK("Catalogue", "Кондор КОЛЛ"), 12, 2, 1, 0, 0, 1, 0},
    {VELMORA_MARK("Catalogue", "Кондор ПУТ"), 13, 2, 1, 0, 0, 1, 0},
}};

constexpr std::uint8_t kUnlimitedLoss = 2;

// The view code an outlook looks for, and whether it is a move view (else a trend view).
struct OutlookView {
    bool isMoveView;
    std::uint8_t code;
};

bool outlookView(std::int32_t outlook, OutlookView& view) {
    switch (static_cast<MarketOutlook>(outlook)) {
        case MarketOutlook::rise: view = {false, 1}; return true;
        case MarketOutlook::fall: view = {false, 2}; return true;
        case MarketOutlook::sharpMove: view = {true, 1}; return true;
        case MarketOutlook::sideways: view = {true, 2}; return true;
    }
    // A number outside the enum ends up here, with view untouched.
    return false;
}

}  // namespace

const std::array<StrategyTemplate, kStrategyCount>& strategyCatalogue() {
    return kCatalogue;
}

// The mask keeps the sign bits of a negative index out of the sold flag; index 3 sold gives
// 0x10003.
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
        // View codes are 1 or 2, so a column of 0 never matches. For a rise (trend code 1) КОЛЛ is
        // bought and ПУТ sold.
        if (buyView == view.code) {
            isSold = false;
        } else if (sellView == view.code) {
            isSold = true;
        } else {
            continue;
        }
        // A loss code of 0 passes too: a sold butterfly stays in the list for a sharp move.
        if (limitedLossOnly && (isSold ? row.sellLoss : row.buyLoss) == kUnlimitedLoss) {
            continue;
        }
        std::u16string label(isSold ? kSell.russian : kBuy.russian);
        label += row.name;
        offers.push_back({row.index, isSold, std::move(label), offerTag(row.index, isSold)});
    }
    return offers;
}

std::u16string offerText(const StrategyOffer& offer) {
    std::u16string text = say(offer.isSold ? kSell : kBuy);
    for (const StrategyTemplate& row : strategyCatalogue()) {
        if (row.index == offer.index) {
            return text + sayMarked("Catalogue", row.name);
        }
    }
    // Reached when no row has the offer's index.
    return offer.label;
}

}  // namespace velmora

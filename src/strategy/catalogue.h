#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// The outlook chosen on the wizard's first page.
enum class MarketOutlook : std::int32_t { rise = 0, fall = 1, sharpMove = 2, sideways = 3 };

// One strategy of the catalogue. Move views: 0 none, 1 sharp move, 2 sideways. Trend views:
// 0 none, 1 rise, 2 fall. Loss: 0 not stated, 1 limited, 2 unlimited.
struct StrategyTemplate {
    std::u16string_view name;
    std::int32_t index;
    std::uint8_t buyMoveView;
    std::uint8_t sellMoveView;
    std::uint8_t buyTrendView;
    std::uint8_t sellTrendView;
    std::uint8_t buyLoss;
    std::uint8_t sellLoss;
};

inline constexpr std::size_t kStrategyCount = 14;

const std::array<StrategyTemplate, kStrategyCount>& strategyCatalogue();

struct StrategyOffer {
    std::int32_t index;
    bool isSold;
    std::u16string label;  // "Купить " or "Продать " followed by the name
    std::uint32_t tag;     // isSold in the high 16 bits, index in the low 16 bits
};

std::uint32_t offerTag(std::int32_t index, bool isSold);

// The offer's label as the run's language words it, for the lists and reports that show it; the
// label itself stays Russian wherever it is stored or written as data (CSV, JSON).
std::u16string offerText(const StrategyOffer& offer);

// The offers that suit an outlook (a MarketOutlook value; any other value gives none), in
// catalogue order; with limitedLossOnly the offers of unlimited loss are left out.
std::vector<StrategyOffer> offersFor(std::int32_t outlook, bool limitedLossOnly);

}  // namespace velmora

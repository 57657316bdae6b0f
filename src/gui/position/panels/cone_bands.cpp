#include "gui/position/panels/cone_bands.h"

#include "platform/words.h"
#include "position/price_cone.h"

namespace velmora {
namespace {

// A violet apart from the curves' blue, orange and grey; the inner band, over the outer one,
// shows darker still, and its legend's sample darker than the outer's.
constexpr Rgb kConeColour{148, 103, 189};
constexpr std::uint8_t kOuterOpacity = 36;
constexpr std::uint8_t kInnerOpacity = 56;

}  // namespace

std::vector<PriceBand> coneBands(const PositionEngine& engine, const SYSTEMTIME& date) {
    const std::optional<PriceCone> cone = priceCone(engine, date);
    if (!cone) {
        return {};
    }
    return {{cone->outer.low, cone->outer.high, kConeColour, kOuterOpacity,
             say(VELMORA_TR("PositionWindow", "Конус 95 %"))},
            {cone->inner.low, cone->inner.high, kConeColour, kInnerOpacity,
             say(VELMORA_TR("PositionWindow", "Конус 68 %"))}};
}

}  // namespace velmora

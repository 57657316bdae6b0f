#pragma once

#include <array>
#include <string_view>

#include "inputs/settings_store.h"

namespace velmora::test {

// The six settings and the two sets of texts that the kill test's writer alternates between;
// the sets differ in every text and in length, so that a file mixing them or cut short shows.
inline constexpr std::array<std::u16string_view, 6> kKillTestNames = {
    kSettingPrice,      kSettingRate,        kSettingVolatility,
    kSettingStrikeStep, kSettingStrikeCount, kSettingExpiry};
inline constexpr std::array<std::array<std::u16string_view, 6>, 2> kKillTestSets = {{
    {u"14300", u"0.07", u"0.3", u"1000", u"10", u"Март, 2006"},
    {u"\uFEFF1500000000000000000000000000", u"0.0500000000000000000000000001", u"0.25", u"500",
     u"20", u"Сентябрь, 2007"},
}};

}  // namespace velmora::test

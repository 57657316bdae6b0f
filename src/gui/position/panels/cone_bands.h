#pragma once

#include <vector>

#include "chart/price_chart.h"
#include "platform/system_time.h"
#include "position/engine.h"

namespace velmora {

// The probability cone as the chart shades it: the front price's 95 % range at the date, and its
// 68 % range darker inside it (priceCone), named in the legend; none where there is no cone.
std::vector<PriceBand> coneBands(const PositionEngine& engine, const SYSTEMTIME& date);

}  // namespace velmora

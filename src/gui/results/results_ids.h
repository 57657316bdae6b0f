#pragma once

namespace velmora::results_ids {

// Dialog templates.
inline constexpr int kFairValueDialog = 106;
inline constexpr int kGreeksDialog = 108;

// Controls: both pages' report-view list, and the greeks page's option type.
inline constexpr int kList = 1006;
inline constexpr int kCall = 1015;
inline constexpr int kPut = 1016;

}  // namespace velmora::results_ids

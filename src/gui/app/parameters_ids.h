/*
 * Names the control numbers that the parameters template gives out and the page looks its controls
 * up by, so both sides share one set.
 */
#pragma once

namespace velmora::parameters_ids {

// The controls of the parameters page (template 104).
inline constexpr int kPriceEdit = 1001;
inline constexpr int kRateEdit = 1002;
inline constexpr int kExpiryList = 1003;
inline constexpr int kVolatilityEdit = 1004;
inline constexpr int kCalculateButton = 1005;
inline constexpr int kStrikeStepEdit = 1008;
inline constexpr int kStrikeCountEdit = 1009;
inline constexpr int kStrikeCountSpin = 1011;
inline constexpr int kWizardButton = 1017;

}  // namespace velmora::parameters_ids

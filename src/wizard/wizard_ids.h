/*
 * Numbers the wizard's dialog templates and the controls on them. A control number is unique only
 * within its own group: 1006 is both kOfferList and the third kRowPrice, and 1050 is both
 * kWidthSpin and kVega, so it means something only together with its page.
 */
#pragma once

namespace velmora::wizard_ids {

// Dialog templates.
inline constexpr int kOutlookDialog = 110;
inline constexpr int kStrategyDialog = 111;
inline constexpr int kFrameDialog = 112;
inline constexpr int kLegEditorDialog = 113;
inline constexpr int kChartDialog = 115;

// Frame.
inline constexpr int kBack = 1022;
inline constexpr int kNext = 1023;

// Outlook page.
inline constexpr int kRise = 1015;
inline constexpr int kFall = 1016;
inline constexpr int kSharpMove = 1018;
inline constexpr int kSideways = 1019;
inline constexpr int kLimitedLoss = 1020;

// Strategy choice page.
inline constexpr int kOfferList = 1006;
inline constexpr int kShiftSpin = 1011;
inline constexpr int kWidthSpin = 1050;

// Leg editor page: one entry per row.
inline constexpr int kTitle = 1029;
inline constexpr int kApplyStrikes = 1025;
inline constexpr int kApplyPrices = 1033;
inline constexpr int kTotalPrice = 1045;
inline constexpr int kTotalFairValue = 1046;
inline constexpr int kCalcDate = 1021;
// Index i picks the same row in all four arrays. Take the numbers from here instead of counting up
// from the first: the fourth strike is 1030, not 1029, which is kTitle.
inline constexpr int kRowLabel[4] = {1034, 1035, 1036, 1037};
inline constexpr int kRowStrike[4] = {1026, 1027, 1028, 1030};
inline constexpr int kRowPrice[4] = {1004, 1005, 1006, 1007};
inline constexpr int kRowFairValue[4] = {1001, 1002, 1003, 1044};

// Payoff chart page.
inline constexpr int kDelta = 1047;
inline constexpr int kGamma = 1048;
inline constexpr int kTheta = 1049;
inline constexpr int kVega = 1050;

}  // namespace velmora::wizard_ids

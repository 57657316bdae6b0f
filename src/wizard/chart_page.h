#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "strategy/payoff_curve.h"
#include "wizard/page_view.h"

namespace velmora {

class Combination;
class PayoffChart;

// Page 4: the curve at the calculation date, the combination's greeks for today, the chart laid
// out anew.
void fillChartPage(PageView& page);

// The tap readout "x: …\r\ny: …", both without decimals; when the two would not fit 31 units
// together they are written in the compact scientific form.
std::u16string readoutText(double x, double y);

// A tap at (px, py): inside the chart's plot area, edges included, the price and profit there are
// shown in a box with an empty caption; elsewhere, or on a chart without points, nothing happens.
void showReadout(PageView& page, const PayoffChart& chart, std::int32_t px, std::int32_t py);

// The hover readout "Цена: …  Прибыль: …" on one line, the price and the curve's profit there,
// both without decimals; each number in the compact form when its own text would be longer than
// 31 units. Worded apart from the tap readout, which gives the level under the pointer.
std::u16string hoverText(double x, double y);

// The profit of a curve in ascending x at price x, linear between the two points around it (found
// by binary search); none outside the curve's x span or on an empty curve.
std::optional<double> curveProfitAt(std::span<const PayoffPoint> curve, double x);

// The pointer at (px, py) without a button: inside the plot area, edges included, the price there
// and the profit of the chart's curve at that price. Nothing elsewhere, more than half a pixel
// beyond the ends of the curve (in the inset inside the frame), or on a chart without points.
std::optional<std::u16string> hoverReadout(const PayoffChart& chart, std::int32_t px,
                                           std::int32_t py);

// The expiry curve drawn beside the date curve: gray, 1 pixel.
inline constexpr Rgb kExpiryCurveColour{128, 128, 128};

// The profit at expiry at each price of the combination's curve.
std::vector<PayoffPoint> expiryCurve(const Combination& combination);

// The curve as a table for the clipboard: a header line, then one line per point with the price,
// the profit at the calculation date and the profit at expiry, tab-separated, two decimals with
// '.'; every line ends with "\n".
std::u16string curveTableText(const Combination& combination);

// Whether page 4 draws the expiry curve: the stored CALC_SHOWEXPIRY is "1". Off when it is
// missing or anything else.
bool expiryCurveSetting();
void storeExpiryCurveSetting(bool shown);

}  // namespace velmora

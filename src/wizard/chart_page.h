#pragma once

#include <cstdint>
#include <string>

#include "wizard/page_view.h"

namespace velmora {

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

}  // namespace velmora

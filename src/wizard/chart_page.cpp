/*
 * Fills the chart page from theCombination and turns curve points and pixel positions into text. A
 * tap reads price and profit straight from the chart's scales, while a hover takes just the price
 * from the pixel and looks the profit up with curveProfitAt. The expiry curve and the clipboard
 * table walk the date curve's points, so buildCurve has to run before them.
 */
#include "wizard/chart_page.h"

#include <algorithm>
#include <cmath>

#include "chart/payoff_chart.h"
#include "inputs/settings_store.h"
#include "platform/text.h"
#include "platform/words.h"
#include "strategy/analysis.h"
#include "strategy/combination.h"
#include "strategy/payoff_curve.h"
#include "wizard/wizard_ids.h"

namespace velmora {

void fillChartPage(PageView& page) {
    // Comes before redrawChart, so that the chart is laid out with the new curve.
    buildCurve(theCombination);
    page.setText(wizard_ids::kDelta, formatFixedOrEmpty(theCombination.totalDelta, 3));
    page.setText(wizard_ids::kGamma, formatFixedOrEmpty(theCombination.totalGamma, 6));
    page.setText(wizard_ids::kTheta, formatFixedOrEmpty(theCombination.totalTheta, 3));
    page.setText(wizard_ids::kVega, formatFixedOrEmpty(theCombination.totalVega, 3));
    page.redrawChart();
}

namespace {

// "x: …" and "y: …" joined by `separator`, in the compact form when longer than 31 units.
std::u16string pairText(double x, double y, std::u16string_view separator) {
    std::u16string text =
        u"x: " + formatFixed(x, 0) + std::u16string(separator) + u"y: " + formatFixed(y, 0);
    // With a line break as separator, the labels and separator take 8 units and leave 23 for the
    // numbers: two of 12 units make 32, and both switch to the compact form together.
    if (text.size() > kMaxTextUnits) {
        text = u"x: " + formatScientific(x, 0) + std::u16string(separator) + u"y: " +
               formatScientific(y, 0);
    }
    return text;
}

void appendNumber(std::u16string& text, double value) {
    appendFixed(text, value, 2);
}

}  // namespace

std::u16string readoutText(double x, double y) {
    return pairText(x, y, u"\r\n");
}

std::u16string hoverText(double x, double y) {
    return say(VELMORA_TR("ChartPage", "Цена: ")) + formatFixed(x, 0) +
           say(VELMORA_TR("ChartPage", "  Прибыль: ")) + formatFixed(y, 0);
}

void showReadout(PageView& page, const PayoffChart& chart, std::int32_t px, std::int32_t py) {
    // A chart without points has no values to read back.
    if (!chart.hasCurve() || !chart.plotContains(px, py)) {
        return;
    }
    const double y = chart.fromScreenY(py);
    const double x = chart.fromScreenX(px);
    if (!std::isfinite(x) || !std::isfinite(y)) {
        return;  // a curve of values that are no numbers has no scale to read
    }
    page.showMessage(readoutText(x, y), u"");
}

std::optional<double> curveProfitAt(std::span<const PayoffPoint> curve, double x) {
    // The negation also refuses an x that is not a number, as it fails both comparisons. Past this
    // check the last point is at or above x, so the search below finds a point.
    if (curve.empty() || !(curve.front().x <= x && x <= curve.back().x)) {
        return std::nullopt;
    }
    const auto above = std::partition_point(curve.begin(), curve.end(),
                                            [x](const PayoffPoint& p) { return p.x < x; });
    // A price equal to a point's gives that point's own profit, and the test for the first point
    // keeps `above - 1` inside the curve.
    if (above->x == x || above == curve.begin()) {
        return above->y;
    }
    const PayoffPoint& a = *(above - 1);
    const PayoffPoint& b = *above;
    // Here a.x < x < b.x, so the divisor is above 0. Between (100, 10) and (110, 30) a price of
    // 104 gives 10 + 20 * 0.4 = 18.
    return a.y + (b.y - a.y) * ((x - a.x) / (b.x - a.x));
}

std::optional<std::u16string> hoverReadout(const PayoffChart& chart, std::int32_t px,
                                           std::int32_t py) {
    if (!chart.hasCurve() || !chart.plotContains(px, py)) {
        return std::nullopt;
    }
    const std::vector<PayoffPoint>& curve = *chart.points;
    const double x = chart.fromScreenX(px);
    if (curve.empty() || !std::isfinite(x)) {
        return std::nullopt;
    }
    // The pixels of the curve's end points read back as the ends up to rounding: within half a
    // pixel, the end's profit.
    const double slack = 0.5 / chart.xScale;
    // Dividing by the scale turns half a pixel into a price: at 0.1 pixels per unit of price the
    // slack is 5.
    if (x < curve.front().x - slack || x > curve.back().x + slack) {
        return std::nullopt;
    }
    // The clamp moves a price within the slack onto the end point; without it curveProfitAt would
    // answer none there.
    const std::optional<double> y =
        curveProfitAt(curve, std::clamp(x, curve.front().x, curve.back().x));
    if (!y || !std::isfinite(*y)) {
        return std::nullopt;
    }
    return hoverText(x, *y);
}

std::vector<PayoffPoint> expiryCurve(const Combination& combination) {
    std::vector<PayoffPoint> curve;
    curve.reserve(combination.curve().size());
    for (const PayoffPoint& point : combination.curve()) {
        // Keeps the date curve's prices and order, so the two curves match point by point.
        curve.push_back({point.x, expiryProfitAt(combination, point.x)});
    }
    return curve;
}

std::u16string curveTableText(const Combination& combination) {
    std::u16string text =
        say(VELMORA_TR("ChartPage", "Цена\tПрибыль на дату расчета\tПрибыль на дату истечения\n"));
    // Three numbers of about 12 units and their separators; a reserve a little short only costs
    // one more growth.
    text.reserve(text.size() + combination.curve().size() * 40);
    for (const PayoffPoint& point : combination.curve()) {
        appendNumber(text, point.x);
        text += u'\t';
        appendNumber(text, point.y);
        text += u'\t';
        appendNumber(text, expiryProfitAt(combination, point.x));
        text += u'\n';
    }
    return text;
}

bool expiryCurveSetting() {
    return readSetting(kSettingShowExpiry, u"0") == u"1";
}

void storeExpiryCurveSetting(bool shown) {
    // "1" has to stay the string that expiryCurveSetting compares with.
    writeSetting(kSettingShowExpiry, shown ? u"1" : u"0");
}

}  // namespace velmora

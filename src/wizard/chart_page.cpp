#include "wizard/chart_page.h"

#include <cmath>

#include "chart/payoff_chart.h"
#include "platform/text.h"
#include "strategy/combination.h"
#include "strategy/payoff_curve.h"
#include "wizard/wizard_ids.h"

namespace velmora {

void fillChartPage(PageView& page) {
    buildCurve(theCombination);
    page.setText(wizard_ids::kDelta, formatFixedOrEmpty(theCombination.totalDelta, 3));
    page.setText(wizard_ids::kGamma, formatFixedOrEmpty(theCombination.totalGamma, 6));
    page.setText(wizard_ids::kTheta, formatFixedOrEmpty(theCombination.totalTheta, 3));
    page.setText(wizard_ids::kVega, formatFixedOrEmpty(theCombination.totalVega, 3));
    page.redrawChart();
}

std::u16string readoutText(double x, double y) {
    std::u16string text = u"x: " + formatFixed(x, 0) + u"\r\ny: " + formatFixed(y, 0);
    if (text.size() > kMaxTextUnits) {
        text = u"x: " + formatScientific(x, 0) + u"\r\ny: " + formatScientific(y, 0);
    }
    return text;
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

}  // namespace velmora

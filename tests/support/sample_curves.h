#pragma once

#include <cstddef>
#include <vector>

#include "chart/price_chart.h"
#include "pricing/black.h"
#include "strategy/payoff_curve.h"

namespace velmora::test {

// A call calendar at 10000: one call sold expiring in 30 days, one bought expiring in 90, both
// struck at the futures price 10000, at 25% volatility and no rate; its profit at now, at day 15
// and at the near expiry (day 30), each over `count` prices from 8000 to 12000.
inline std::vector<PayoffPoint> calendarProfit(double day, std::size_t count) {
    constexpr double kStrike = 10000.0;
    constexpr double kVolatility = 0.25;
    constexpr double kYear = 365.0;
    const double nearPaid = blackPrice(kStrike, kStrike, 0.0, 30.0 / kYear, kVolatility, 1);
    const double farPaid = blackPrice(kStrike, kStrike, 0.0, 90.0 / kYear, kVolatility, 1);
    std::vector<PayoffPoint> points;
    points.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double price =
            8000.0 + 4000.0 * static_cast<double>(i) / static_cast<double>(count - 1);
        const double nearValue =
            blackPrice(price, kStrike, 0.0, (30.0 - day) / kYear, kVolatility, 1);
        const double farValue =
            blackPrice(price, kStrike, 0.0, (90.0 - day) / kYear, kVolatility, 1);
        points.push_back({price, (farValue - farPaid) - (nearValue - nearPaid)});
    }
    return points;
}

// A greek of the same calendar at now (gamma, or vega per point of volatility), over the same
// prices: a quantity of another size and sign for the chart.
enum class Greek { gamma, vega };
inline std::vector<PayoffPoint> calendarGreek(Greek greek, std::size_t count) {
    constexpr double kStrike = 10000.0;
    std::vector<PayoffPoint> points;
    points.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double price =
            8000.0 + 4000.0 * static_cast<double>(i) / static_cast<double>(count - 1);
        GreekSet nearCall;
        GreekSet farCall;
        blackGreeks(price, kStrike, 0.0, 30.0 / 365.0, 0.25, 1, nearCall);
        blackGreeks(price, kStrike, 0.0, 90.0 / 365.0, 0.25, 1, farCall);
        points.push_back({price, greek == Greek::gamma ? farCall.gamma - nearCall.gamma
                                                       : farCall.vega - nearCall.vega});
    }
    return points;
}

inline std::vector<ChartCurve> calendarCurves(std::size_t count = 2000) {
    return {
        {u"Сейчас", kNowCurveColour, calendarProfit(0.0, count)},
        {u"На дату", kDateCurveColour, calendarProfit(15.0, count)},
        {u"На истечение", kExpiryCurveColour, calendarProfit(30.0, count)},
    };
}

// Where a curve crosses zero, linear between its points: the break-evens.
inline std::vector<PointMarker> zeroCrossings(const std::vector<PayoffPoint>& points) {
    std::vector<PointMarker> found;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const PayoffPoint& a = points[i - 1];
        const PayoffPoint& b = points[i];
        if ((a.y < 0.0) != (b.y < 0.0)) {
            const double x = a.x + (b.x - a.x) * (0.0 - a.y) / (b.y - a.y);
            found.push_back({{x, 0.0}, kBreakEvenColour, u"Безубыточность"});
        }
    }
    return found;
}

inline std::vector<PriceMarker> futuresPriceMarker() {
    return {{10000.0, kPriceMarkerColour, LineStyle::dashed, u"Цена фьючерса"}};
}

}  // namespace velmora::test

// The "Греки" tab on its real widgets: each chart's curve is the position's greek at each price
// and the chosen date, to the bit; the current price marked, the crosshair reading the greek; the
// four charts zooming as one; the date held to the position's life; and its picture.
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "gui/position/greeks/greeks_tab.h"
#include "gui/position/panels/price_chart_view.h"
#include "position/dates.h"
#include "position/profit_table.h"
#include "support/event_waits.h"
#include "support/example_engine.h"
#include "support/gui_fixture.h"
#include "support/position_builders.h"
#include "support/same_bits.h"
#include "support/time_builders.h"

namespace velmora {
namespace {

QRgb rgbOf(Rgb colour) {
    return qRgb(colour.red, colour.green, colour.blue);
}

// A pixel of dark text on the charts' light background.
bool isInk(QRgb pixel) {
    return qRed(pixel) < 140 && qGreen(pixel) < 140 && qBlue(pixel) < 140;
}

// Whether a pixel of `picture` in `rect` of the chart at `chart` passes `test`.
template <class Test>
bool holds(const QImage& picture, const QRect& chart, const PixelRect& rect, Test test) {
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            const QPoint p = chart.topLeft() + QPoint(x, y);
            if (chart.contains(p) && test(picture.pixel(p))) {
                return true;
            }
        }
    }
    return false;
}

class GreeksTabTest : public test::GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        tab.resize(1280, 800);
        tab.setEngine(engine);
        tab.setPriceRange(11000, 18000);
        tab.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&tab));
    }

    // Every chart's points against positionGreeks at `date` over the prices from `low` to `high`
    // (a greek that is no number there, as gamma where a futures price is 0, has no point).
    void expectGreeks(const PositionEngine& e, const SYSTEMTIME& date, double low, double high) {
        const DateTerms terms = *e.termsAt(date);
        for (const GreekKind kind : kGreekKinds) {
            std::vector<PayoffPoint> expected;
            for (std::int32_t k = 0; k < GreeksTab::kCurvePoints; ++k) {
                const double x = gridPrice({low, high, GreeksTab::kCurvePoints}, k);
                const double y = shownGreek(positionGreeks(e, terms, x), kind);
                if (std::isfinite(y)) {
                    expected.push_back({x, y});
                }
            }
            EXPECT_GE(expected.size(), std::size_t{GreeksTab::kCurvePoints - 1});
            const PriceChart& chart = tab.chart(kind).chart();
            ASSERT_EQ(chart.curves().size(), 1U);
            const std::vector<PayoffPoint>& points = chart.curves()[0].points;
            ASSERT_EQ(points.size(), expected.size());
            for (std::size_t k = 0; k < points.size(); ++k) {
                ASSERT_TRUE(test::sameBits(points[k].x, expected[k].x));
                ASSERT_TRUE(test::sameBits(points[k].y, expected[k].y))
                    << static_cast<int>(kind) << " at " << expected[k].x;
            }
            ASSERT_EQ(chart.priceMarkers().size(), 1U);
            EXPECT_EQ(chart.priceMarkers()[0].price, e.frontPrice());
            EXPECT_EQ(chart.dataRange().high, high);
        }
    }

    PositionEngine engine = test::exampleEngine("calendar.json");
    GreeksTab tab;
};

TEST_F(GreeksTabTest, EachChartIsThePositionsGreekAtEachPrice) {
    expectGreeks(engine, engine.now(), 11000, 18000);

    const SYSTEMTIME date = test::dateTime(2025, 2, 28);
    tab.setDate(date);
    expectGreeks(engine, date, 11000, 18000);

    Position larger = engine.position();
    larger.market.multiplier = 50;
    std::vector<std::u16string> messages;
    const PositionEngine money = *PositionEngine::make(larger, Scenario{-0.05}, messages);
    tab.setEngine(money);
    tab.setPriceRange(13000.5, 15000);
    expectGreeks(money, date, 13000.5, 15000);
    const DateTerms terms = *money.termsAt(date);
    const PositionEngine points =
        *PositionEngine::make(engine.position(), Scenario{-0.05}, messages);
    const PositionGreeks one = positionGreeks(points, *points.termsAt(date), 13000.5);
    EXPECT_NEAR(tab.chart(GreekKind::theta).chart().curves()[0].points[0].y, one.theta * 50,
                1e-9 * std::fabs(one.theta * 50))
        << "theta and vega in money";
    EXPECT_NEAR(tab.chart(GreekKind::vega).chart().curves()[0].points[0].y, one.vega * 50,
                1e-9 * std::fabs(one.vega * 50));
    EXPECT_EQ(tab.chart(GreekKind::delta).chart().curves()[0].points[0].y, one.delta)
        << "delta in contracts, whatever the multiplier";

    // A date outside the position's life is held to it; hidden, the tab waits to be asked.
    tab.hide();
    tab.setDate(test::dateTime(2030, 1, 1));
    EXPECT_EQ(isoDateTime(*tab.shownDate()), "2025-06-12T00:00:00");
    expectGreeks(money, money.lastExpiryDate(), 13000.5, 15000);
    tab.setDate(test::dateTime(2024, 1, 1));
    EXPECT_EQ(isoDateTime(*tab.shownDate()), "2025-01-20T10:00:00");
    tab.clearEngine();
    EXPECT_FALSE(tab.shownDate().has_value());
    EXPECT_FALSE(tab.chart(GreekKind::vega).chart().hasData());
}

// Where a leg is on a smile, delta's legend names the rule the greeks follow; without one it is
// delta's name alone.
TEST_F(GreeksTabTest, DeltasLegendNamesTheStickyRuleWhereALegIsOnASmile) {
    const auto deltaName = [this] { return tab.chart(GreekKind::delta).chart().curves()[0].name; };
    EXPECT_EQ(deltaName(), u"Дельта, конт.");
    Position smiled = engine.position();
    smiled.market.expiries[0].smile = Smile::ofSvi({0.02, 0.04, -0.5, 0.0, 0.1}, 0.25);
    smiled.sticky = StickyRule::moneyness;
    tab.setEngine(test::engineOf(smiled));
    EXPECT_EQ(deltaName(), u"Дельта, конт. (липкая денежность)");
}

// Under the spread rule the prices below the range start are not valued: the curves start there.
TEST_F(GreeksTabTest, TheCurvesStartAtThePositionsRangeStart) {
    Position spread = engine.position();
    spread.curveRule = CurveRule::spread;
    spread.market.expiries[1].futuresPrice = spread.market.expiries[0].futuresPrice - 12000;
    std::vector<std::u16string> messages;
    const PositionEngine cut = *PositionEngine::make(spread, {}, messages);
    ASSERT_EQ(cut.rangeStart(), 12000.0);
    tab.setEngine(cut);
    tab.setPriceRange(0, 18000);
    expectGreeks(cut, cut.now(), 12000, 18000);
}

// The pointer over a chart reads the price and its greek; a wheel zoom of one chart shows the
// others the same prices, and the tab says so; a new range shows it whole again.
TEST_F(GreeksTabTest, TheChartsReadOutAndZoomAsOne) {
    QSignalSpy zoomed(&tab, &GreeksTab::visibleRangeChanged);
    PriceChartView& gamma = tab.chart(GreekKind::gamma);
    const PixelRect& plot = gamma.chart().chartLayout().plot;
    const QPoint at((plot.left + plot.right) / 2, (plot.top + plot.bottom) / 2);
    QTest::mouseMove(&gamma, at);
    const QStringList lines = gamma.readoutLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Цена: ")));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Гамма, конт./пт: "))) << "with its unit";

    QWheelEvent wheel(at, gamma.mapToGlobal(at), QPoint(), QPoint(0, 240), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&gamma, &wheel);
    const ValueRange window = gamma.visibleRange();
    EXPECT_LT(window.width(), 7000 * 0.7);
    for (const GreekKind kind : kGreekKinds) {
        EXPECT_EQ(tab.chart(kind).visibleRange(), window) << static_cast<int>(kind);
    }
    ASSERT_EQ(zoomed.count(), 1);
    EXPECT_EQ(zoomed.front().at(0).toDouble(), window.low);

    tab.setEngine(engine);  // a new market keeps the prices looked at
    EXPECT_EQ(tab.chart(GreekKind::delta).visibleRange(), window);
    tab.setPriceRange(12000, 16000);
    for (const GreekKind kind : kGreekKinds) {
        EXPECT_EQ(tab.chart(kind).visibleRange(), (ValueRange{12000, 16000}));
    }
    EXPECT_EQ(zoomed.count(), 1) << "only a zoom or pan in the charts is reported";
}

// The picture of the tab shows the four charts two by two, each greek's curve in its colour
// through its points and in its own chart alone, the current price's dashed line in the column of
// 14300, and the legends, ticks and labels where the charts' layouts put them.
TEST_F(GreeksTabTest, Screenshot) {
    ASSERT_TRUE(test::runPendingEvents());
    test::expectScreen(tab, QStringLiteral("position-greeks-calendar.png"), QSize(1280, 800), {});
    const QImage picture = tab.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(picture.size(), QSize(1280, 800));
    EXPECT_EQ(tab.columns(), 2);
    const std::array<std::vector<std::u16string>, 4> legends{{{u"Дельта, конт.", u"Цена фьючерса"},
                                                              {u"Гамма, конт./пт"},
                                                              {u"Тета, д.е./день"},
                                                              {u"Вега, д.е./1%"}}};
    for (const GreekKind kind : kGreekKinds) {
        const std::size_t index = static_cast<std::size_t>(kind);
        SCOPED_TRACE(index);
        PriceChartView& view = tab.chart(kind);
        const QRect own(view.mapTo(&tab, QPoint(0, 0)), view.size());
        const PriceChart& chart = view.chart();
        const ChartLayout& layout = chart.chartLayout();
        const QPoint origin = own.topLeft();
        const auto at = [&](int x, int y) { return picture.pixel(origin.x() + x, origin.y() + y); };

        // The curve in its colour, in this chart's rectangle and no other's.
        const QRgb colour = rgbOf(chart.curves().at(0).colour);
        qsizetype inside = 0;
        qsizetype outside = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                if (picture.pixel(x, y) == colour) {
                    ++(own.contains(x, y) ? inside : outside);
                }
            }
        }
        EXPECT_GT(inside, layout.plot.right - layout.plot.left);
        EXPECT_EQ(outside, 0);
        // Through its points: each tenth one is drawn within a pixel of where it maps to, unless
        // the legend covers it.
        const std::vector<PayoffPoint>& points = chart.curves()[0].points;
        for (std::size_t k = 0; k < points.size(); k += points.size() / 10) {
            const int x = static_cast<int>(std::floor(chart.toPixelX(points[k].x)));
            const int y = static_cast<int>(std::floor(chart.toPixelY(points[k].y)));
            const PixelRect& box = layout.legend;
            if (x >= box.left - 1 && x <= box.right && y >= box.top - 1 && y <= box.bottom) {
                continue;
            }
            bool drawn = false;
            for (int dy = -1; dy <= 1 && !drawn; ++dy) {
                for (int dx = -1; dx <= 1 && !drawn; ++dx) {
                    drawn = at(x + dx, y + dy) == colour;
                }
            }
            EXPECT_TRUE(drawn) << "point " << k << " at " << points[k].x;
        }

        // The current futures price, 14300, as a dashed line down the plot in its column.
        const int column = static_cast<int>(std::floor(chart.toPixelX(engine.frontPrice())));
        int dashes = 0;
        for (int y = layout.plot.top; y < layout.plot.bottom; ++y) {
            dashes += at(column, y) == rgbOf(kPriceMarkerColour) ? 1 : 0;
        }
        const int plotHeight = layout.plot.bottom - layout.plot.top;
        EXPECT_GT(dashes, plotHeight / 4);
        EXPECT_LT(dashes, plotHeight) << "dashed";

        // The legend names the curve (and in the first chart the price's line), each row with
        // its sample and its text drawn; every shown tick label is drawn in its rectangle.
        std::vector<std::u16string> names;
        for (const LegendRow& row : layout.legendRows) {
            names.push_back(row.name);
            EXPECT_TRUE(
                holds(picture, own, row.sampleRect, [&](QRgb p) { return p == rgbOf(row.colour); }))
                << "sample of row " << names.size();
            const PixelRect text{row.textX, row.textY, layout.legend.right,
                                 row.textY + layout.lineHeight};
            EXPECT_TRUE(holds(picture, own, text, isInk)) << "text of row " << names.size();
        }
        EXPECT_EQ(names, legends[index]);
        int labels = 0;
        for (const std::vector<ChartTick>* ticks : {&layout.xTickMarks, &layout.yTickMarks}) {
            for (const ChartTick& tick : *ticks) {
                if (tick.labelShown) {
                    ++labels;
                    EXPECT_TRUE(holds(picture, own, tick.labelRect, isInk))
                        << QString::fromStdU16String(tick.label).toStdString();
                }
            }
        }
        EXPECT_GE(labels, 8);
        std::vector<std::u16string> prices;
        for (const ChartTick& tick : layout.xTickMarks) {
            prices.push_back(tick.labelShown ? tick.label : u"");
        }
        EXPECT_EQ(prices, (std::vector<std::u16string>{u"11000", u"12000", u"13000", u"14000",
                                                       u"15000", u"16000", u"17000", u"18000"}));
    }
}

}  // namespace
}  // namespace velmora

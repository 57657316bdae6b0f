// The window's "Улыбка" tab and the probability cone, on the real window: a version 2 file's
// smiles drawn with the money and the legs' strikes and read by the pointer, an example chain's
// points and bars on its market's smiles, and the cone shaded on the chart at the chosen date,
// toggled in Вид, kept between runs, and present in the exported picture, SVG and printout.
#include <cmath>
#include <fstream>
#include <iterator>

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QImage>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTabWidget>

#include "chart/price_chart.h"
#include "export_fixtures.h"
#include "gui/position/export/chart_export.h"
#include "gui/position/panels/price_chart_view.h"
#include "gui/position/panels/scenario_panel.h"
#include "gui/position/smile/smile_tab.h"
#include "gui/position/window/window_settings.h"
#include "market/chain_reader.h"
#include "market/smile.h"
#include "platform/text.h"
#include "poppler_tools.h"
#include "position/price_cone.h"
#include "position_window_fixture.h"
#include "pricing/normal.h"
#include "settings/qt_text.h"

namespace velmora {
namespace {

using test::PositionWindowTest;

// The number after `prefix` in `text` up to the next blank or comma.
double numberAfter(const QString& text, const QString& prefix) {
    const qsizetype at = text.indexOf(prefix);
    EXPECT_GE(at, 0) << text.toStdString();
    const QString rest = text.mid(at + prefix.size());
    return rest.section(QRegularExpression(QStringLiteral("[ ,]")), 0, 0).toDouble();
}

// Вид's "К улыбке" (Alt+8) shows the tab.
SmileTab& shownSmile(PositionWindow& window) {
    window.actions().focusSmile->trigger();
    EXPECT_EQ(window.tabs().currentWidget(), &window.smileTab());
    return window.smileTab();
}

// The file's March expiry is an SVI smile: its curve is the formula's volatility (in percent) at
// the leg's strike, the money and the strike are marked, and the pointer reads the strike, the
// volatility and the out-of-the-money option's undiscounted delta (margined options) there. All
// expiries overlaid, those without a smile are flat and say so.
TEST_F(PositionWindowTest, SmileTabDrawsAFilesSmilesWithTheMoneyAndTheLegsStrikes) {
    PositionWindow& window = shown(example(QStringLiteral("weekly-margined.json")));
    SmileTab& tab = shownSmile(window);
    ASSERT_EQ(tab.expiryChooser().count(), 5) << "Все and the four expiries";
    tab.chooseExpiry(3);
    PriceChartView& view = tab.chart();
    const PriceChart& chart = view.chart();
    ASSERT_EQ(chart.curves().size(), 1u);
    EXPECT_EQ(chart.curves()[0].name, u"12.03.2025");
    const double F = 14320.0;
    const double years = window.document().position().market.expiries[3].smile->years();
    const auto sviVolatility = [&](double K) {
        const double k = std::log(K / F) - 0.02;
        return std::sqrt((0.008 + 0.03 * (-0.4 * k + std::sqrt(k * k + 0.01))) / years);
    };
    EXPECT_NEAR(*curveValueAt(chart.curves()[0].points, 14400.0), 100 * sviVolatility(14400.0),
                1e-10);
    ASSERT_EQ(chart.priceMarkers().size(), 2u);
    EXPECT_EQ(chart.priceMarkers()[0].price, F);
    EXPECT_EQ(chart.priceMarkers()[0].name, u"Фьючерс 14320");
    EXPECT_EQ(chart.priceMarkers()[1].price, 14400.0);
    EXPECT_EQ(chart.priceMarkers()[1].name, u"Страйки ног");
    EXPECT_TRUE(chart.pointMarkers().empty()) << "no chain read";

    for (const double share : {0.3, 0.8}) {
        const PixelRect& plot = chart.chartLayout().plot;
        const QPoint at(plot.left + static_cast<int>((plot.right - plot.left) * share),
                        (plot.top + plot.bottom) / 2);
        QTest::mouseMove(&view, at);
        const QStringList lines = view.readoutLines();
        ASSERT_EQ(lines.size(), 2);
        const double K = numberAfter(lines[0], QStringLiteral("Страйк: "));
        EXPECT_NEAR(K, view.readout()->price, 1.0);
        const double sigma = sviVolatility(K);
        EXPECT_NEAR(numberAfter(lines[1], QStringLiteral("12.03.2025: ")), 100 * sigma, 0.01);
        const bool call = K >= F;
        EXPECT_TRUE(
            lines[1].contains(call ? QStringLiteral("Δ колла ") : QStringLiteral("Δ пута ")))
            << lines[1].toStdString();
        const double T = tab.shownCurves()[0].years;
        const double d1 = (std::log(F / K) + sigma * sigma * T / 2) / (sigma * std::sqrt(T));
        EXPECT_NEAR(
            numberAfter(lines[1], call ? QStringLiteral("Δ колла ") : QStringLiteral("Δ пута ")),
            call ? normalCdf(d1) : normalCdf(d1) - 1.0, 0.006)
            << lines[1].toStdString();
    }

    tab.chooseExpiry(std::nullopt);
    const PriceChart& all = tab.chart().chart();
    ASSERT_EQ(all.curves().size(), 4u);
    EXPECT_EQ(all.curves()[0].name, u"24.01.2025, без улыбки");
    for (const PayoffPoint& point : all.curves()[0].points) {
        EXPECT_DOUBLE_EQ(point.y, 31.0);
    }
    EXPECT_EQ(all.curves()[2].name, u"12.02.2025");
}

// The example chain's market (each expiry's SVI fit) with its chain: 29 points a expiry, each
// with the bar of its bid and ask around it; all five expiries overlaid, every point of each.
TEST_F(PositionWindowTest, SmileTabShowsAChainsPointsAndQuoteBarsOnItsSmiles) {
    std::ifstream in(QDir(QStringLiteral(VELMORA_EXAMPLES_DIR))
                         .filePath(QStringLiteral("chain-quarterly.csv"))
                         .toStdString(),
                     std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ChainReadOptions options;
    options.terms.now = SYSTEMTIME{2026, 3, 0, 2, 10, 0, 0, 0};  // the chain's moment
    options.terms.rate = 0.05;
    const ChainReadResult read = readChain(bytes, options);
    ASSERT_TRUE(read.chain.has_value());
    Position p;
    p.market = makeMarket(options.terms.now, 0.05, 14210.0, 0.25);
    p.market.expiries.clear();
    for (const ExpiryVolatilities& e : impliedVolatilities(*read.chain, options.terms)) {
        const Smile smile = *fitSmile(e.points, e.years, FitKind::svi);
        p.market.expiries.push_back(
            {e.date, e.futuresPrice, smile.volatilityAt(e.futuresPrice, e.futuresPrice), smile});
    }
    PositionLeg leg;
    leg.expiry = p.market.expiries[1].date;
    leg.strike = 14000.0;
    leg.quantity = 1;
    p.legs = {leg};
    PositionWindow& window = shown();
    window.document().reset(p, QString(), true);
    window.refreshNow();
    SmileTab& tab = shownSmile(window);
    tab.setChain(*read.chain, chainFigures(*read.chain, options.terms, FitKind::svi),
                 options.terms);
    tab.chooseExpiry(1);
    const PriceChart& chart = tab.chart().chart();
    ASSERT_EQ(chart.pointMarkers().size(), 29u);
    ASSERT_EQ(chart.valueBars().size(), 29u);
    for (std::size_t i = 0; i < 29; ++i) {
        const PointMarker& dot = chart.pointMarkers()[i];
        const ValueBar& bar = chart.valueBars()[i];
        EXPECT_EQ(bar.x, dot.at.x);
        EXPECT_LT(bar.low, dot.at.y);
        EXPECT_GT(bar.high, dot.at.y);
        // The fit passes near every point of the chain it was fitted to.
        EXPECT_NEAR(*curveValueAt(chart.curves()[0].points, dot.at.x), dot.at.y, 0.5) << dot.at.x;
    }
    EXPECT_GE(chart.dataRange().low, 0.0);
    EXPECT_LE(chart.dataRange().low, chart.pointMarkers().front().at.x);
    EXPECT_GE(chart.dataRange().high, chart.pointMarkers().back().at.x);
    tab.chooseExpiry(std::nullopt);
    EXPECT_EQ(tab.chart().chart().pointMarkers().size(), 5u * 29u);
    tab.clearChain();
    EXPECT_TRUE(tab.chart().chart().pointMarkers().empty());
}

// Вид's toggle shades the 68 % and 95 % ranges of the front price at the chosen date, named in
// the legend and present in the picture, the SVG and the printout; it is kept for the next
// window, and off takes them away.
TEST_F(PositionWindowTest, TheConeIsToggledInViewKeptAndExportedWithTheChart) {
    EXPECT_FALSE(readConeShown()) << "off until asked for";
    PositionWindow& window = shown(example(QStringLiteral("calendar.json")));
    QAction& toggle = *window.actions().showCone;
    EXPECT_FALSE(toggle.isChecked());
    EXPECT_TRUE(window.chartView().chart().priceBands().empty());
    toggle.trigger();
    window.refreshNow();
    EXPECT_TRUE(readConeShown());
    const PriceChart& chart = window.chartView().chart();
    ASSERT_EQ(chart.priceBands().size(), 2u);
    const std::optional<PriceCone> cone =
        priceCone(*window.curves().engine(), window.curves().date());
    ASSERT_TRUE(cone.has_value());
    EXPECT_EQ(chart.priceBands()[0].low, cone->outer.low);
    EXPECT_EQ(chart.priceBands()[0].high, cone->outer.high);
    EXPECT_EQ(chart.priceBands()[1].low, cone->inner.low);
    EXPECT_EQ(chart.priceBands()[1].name, u"Конус 68 %");
    EXPECT_LT(cone->outer.low, cone->inner.low);
    EXPECT_LT(cone->inner.high, cone->outer.high);
    std::vector<std::u16string> legend;
    for (const LegendRow& row : chart.chartLayout().legendRows) {
        legend.push_back(row.name);
    }
    EXPECT_NE(std::find(legend.begin(), legend.end(), u"Конус 95 %"), legend.end());
    // Drawn as the picture exports and the printout draw it: in the plot's margin below the
    // curves, white outside the cone, the violet shade over white in the 95 % range alone, and
    // darker where the 68 % range lies over it.
    const QImage picture =
        chartImage(chart, window.chartView().size(), 1.0, window.chartView().font());
    const int row = chart.chartLayout().plot.bottom - 3;
    const QColor grid(kChartGridColour.red, kChartGridColour.green, kChartGridColour.blue);
    const auto shadeAt = [&](double price) {
        int column = static_cast<int>(chart.toPixelX(price));
        while (picture.pixelColor(column, row) == grid) {
            ++column;  // off a grid line
        }
        return picture.pixelColor(column, row);
    };
    const QColor outside = shadeAt(cone->outer.low - 0.3 * (cone->inner.low - cone->outer.low));
    const QColor outer = shadeAt((cone->outer.low + cone->inner.low) / 2);
    const QColor inner = shadeAt((cone->inner.low + cone->inner.high) / 2 + 7.0);
    EXPECT_EQ(outside, QColor(Qt::white));
    EXPECT_NEAR(outer.red(), 240, 2);
    EXPECT_NEAR(outer.green(), 234, 2);
    EXPECT_NEAR(outer.blue(), 246, 2);
    EXPECT_LT(inner.green(), outer.green() - 20);

    // A later date widens the cone.
    ScenarioPanel& scenario = window.scenarioPanel();
    scenario.setDate(window.curves().engine()->frontExpiryDate());
    window.refreshNow();
    EXPECT_LT(window.chartView().chart().priceBands()[0].low, cone->outer.low);

    const auto exported = [&](const QString& name) {
        expectModal([path = file(name)](QDialog& dialog) {
            auto* chooser = qobject_cast<QFileDialog*>(&dialog);
            ASSERT_NE(chooser, nullptr);
            chooser->selectFile(path);
            static_cast<QDialog*>(chooser)->accept();
        });
        window.actions().exportSvg->trigger();
        return QString::fromStdString(test::fileBytes(file(name)));
    };
    EXPECT_TRUE(exported(QStringLiteral("with.svg")).contains(QStringLiteral("Конус 95 %")));
    // Printed with the chart: its legend's words on the page.
    const QString pdf = file(QStringLiteral("with.pdf"));
    expectModal([&](QDialog& dialog) {
        auto* print = qobject_cast<QPrintDialog*>(&dialog);
        ASSERT_NE(print, nullptr) << "not the print dialog";
        print->printer()->setOutputFormat(QPrinter::PdfFormat);
        print->printer()->setOutputFileName(pdf);
        print->done(QDialog::Accepted);
    });
    window.actions().print->trigger();
    const QString printed = test::pageText(pdf, 1);
    EXPECT_TRUE(printed.contains(QStringLiteral("Конус 95"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Конус 68"))) << printed.toStdString();
    toggle.trigger();
    window.refreshNow();
    EXPECT_TRUE(window.chartView().chart().priceBands().empty());
    EXPECT_FALSE(exported(QStringLiteral("without.svg")).contains(QStringLiteral("Конус")));
    EXPECT_FALSE(readConeShown());
}

}  // namespace
}  // namespace velmora

// The strategy analysis where the user sees it: page 4's context menu, summary box, hover readout,
// expiry curve and copy, and the implied volatility of page 3's price fields.
#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QToolTip>

#include <gtest/gtest.h>

#include "chart/payoff_chart.h"
#include "gui/position/document/position_document.h"
#include "gui/position/window/position_entry.h"
#include "gui/widgets/message_box.h"
#include "gui/widgets/qt_canvas.h"
#include "gui/wizard/chart_surface.h"
#include "gui/wizard/wizard_gui_fixture.h"
#include "inputs/calc_params.h"
#include "inputs/settings_store.h"
#include "platform/text.h"
#include "pricing/black.h"
#include "pricing/day_count.h"
#include "settings/qt_text.h"
#include "strategy/analysis.h"
#include "strategy/builders.h"
#include "strategy/combination.h"
#include "strategy/payoff_curve.h"
#include "wizard/chart_page.h"
#include "wizard/wizard_state.h"

namespace velmora {
namespace {

using namespace wizard_ids;
using test::dateTime;

// QRect takes a width and a height while the chart's layout takes edges: 2 + 236 = 238 and 2 + 188
// = 190.
constexpr QRect kChartRect(2, 2, 236, 188);  // (2, 2, 238, 190)
// Written out here instead of taken from kExpiryCurveColour, so a change of the program's colour
// shows up as a failure.
const QColor kGray(128, 128, 128);

// Uses the program's own formatter, so the expected text is rounded just as the shown one is.
QString whole(double value) {
    return toQString(formatFixed(value, 0));
}

// Takes a fraction, not a percentage: 0.424 becomes "42.4%".
QString percent(double fraction) {
    return toQString(formatFixed(fraction * 100.0, 1)) + "%";
}

QMenu* openMenu() {
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

QStringList actionTexts(const QMenu& menu) {
    QStringList texts;
    for (const QAction* action : menu.actions()) {
        texts << action->text();
    }
    return texts;
}

// A missing item is recorded as a failure but does not stop the test, and null comes back, so a
// caller that goes on has to check the result.
QAction* menuAction(const QMenu& menu, const QString& text) {
    for (QAction* action : menu.actions()) {
        if (action->text() == text) {
            return action;
        }
    }
    ADD_FAILURE() << "no menu item " << text.toStdString();
    return nullptr;
}

// The profit at x by a walk over the curve from its start: the plain way to find the segment.
double walkedProfit(const std::vector<PayoffPoint>& curve, double x) {
    // Written as i + 1 < size so that an empty curve or a single point skips the loop; size - 1
    // would wrap around for an empty one.
    for (std::size_t i = 0; i + 1 < curve.size(); ++i) {
        const PayoffPoint& a = curve[i];
        const PayoffPoint& b = curve[i + 1];
        if (a.x <= x && x <= b.x) {
            // The right end returns its y directly, which keeps it exact and also avoids dividing
            // by zero when both points share one x. Otherwise the value is linear: from (100, 10)
            // to (200, 30), x = 150 gives 10 + 20 * 0.5 = 20.
            return x == b.x ? b.y : a.y + (b.y - a.y) * ((x - a.x) / (b.x - a.x));
        }
    }
    ADD_FAILURE() << x << " is not on the curve";
    return 0.0;
}

// What the chart paints over the page's background, as a plain drawing gives it.
QImage drawnOverPage(const PayoffChart& chart, const QWidget& page) {
    QImage image(page.size(), QImage::Format_ARGB32_Premultiplied);
    // A grab of the page includes its background, so the drawing needs the same one before the two
    // can be compared.
    image.fill(page.palette().window().color());
    QPainter painter(&image);
    painter.drawImage(QPoint(0, 0), drawChartImage(chart, page.size(), 1.0, page.font()));
    return image;
}

// A grab and a plain drawing can differ in pixel format; cutting both to the chart and converting
// them to RGB32 leaves only the colours to compare.
QImage chartArea(const QImage& image) {
    return image.copy(kChartRect).convertToFormat(QImage::Format_RGB32);
}

// Counts exact matches only; a pixel blended with its neighbours is not counted.
int countPixels(const QImage& image, const QColor& colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += image.pixelColor(x, y) == colour ? 1 : 0;
        }
    }
    return count;
}

// Qt hides a tooltip a moment after it is told to.
bool tooltipGone() {
    // Polls until the tooltip is hidden and returns false if it is still visible when the wait
    // runs out.
    return QTest::qWaitFor([] { return !QToolTip::isVisible(); });
}

// The visible tooltip window, if any.
QWidget* shownTooltip() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // QTipLabel is a private class of Qt, so it can be recognised only by its class name.
        if (widget->inherits("QTipLabel") && widget->isVisible()) {
            return widget;
        }
    }
    return nullptr;
}

// The window with the tooltip over it where the screen shows it, as a PNG in the build tree.
void saveWithTooltip(QWidget& window, const QString& name) {
    QWidget* tip = shownTooltip();
    ASSERT_NE(tip, nullptr);
    const QRect area(window.mapToGlobal(QPoint(0, 0)), window.size());
    // The tooltip may reach past the window's edge, so the picture covers both rectangles. Each is
    // drawn relative to the common corner: with the window at (100, 80) and the tip at (90, 70),
    // the window lands at (10, 10).
    const QRect both = area.united(tip->geometry());
    QImage image(both.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.drawPixmap(area.topLeft() - both.topLeft(), window.grab());
        painter.drawPixmap(tip->geometry().topLeft() - both.topLeft(), tip->grab());
    }
    // saveScreenshot() takes a widget, so the composed image is put into a label of the same size.
    QLabel shot;
    shot.setPixmap(QPixmap::fromImage(image));
    shot.resize(image.size());
    test::saveScreenshot(shot, name);
}

// Tests run inside the callback of runWizard(). They call toChartPage() first, because the pointer
// helpers need `page`, and then work on page 4 through window events, so clicks and moves take the
// route of a real pointer.
class AnalysisGuiTest : public WizardGuiTest {
protected:
    // Page 4 for the offer in `row` of the rising outlook's list, at 13 May 2006.
    void toChartPage(int row) {
        // The order follows the wizard: the offer is chosen on page 2, and the date is set on page
        // 3 before the last step leads to the chart.
        next();
        control<QListWidget>(kOfferList)->setCurrentRow(row);
        next();
        setCalcDate(dateTime(2006, 5, 13));
        next();
        ASSERT_EQ(wizardState().currentPage, 4);
        // The page is found through a label that lies on it.
        page = pageOf(control<QLabel>(kDelta));
        // The platform of the tests activates no window by itself; shortcuts need it.
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    }

    // A right click at `at` on the page, through its window as the pointer makes it.
    void rightClick(QPoint at) const {
        // A click sent straight to the widget would not make Qt raise a context menu request, so
        // it goes to the native window with the point mapped to the frame.
        QTest::mouseClick(frame->windowHandle(), Qt::RightButton, {}, page->mapTo(frame, at));
    }

    // Moves the pointer without a button, which is what brings up the readout.
    void hover(QPoint at) const { QTest::mouseMove(frame->windowHandle(), page->mapTo(frame, at)); }

    void closeMenu() const {
        // Does nothing when no menu is open, so a loop can call it after a failed expectation.
        if (QMenu* menu = openMenu()) {
            menu->close();
        }
    }

    // Chooses an item of page 4's menu, opened by a right click on the chart.
    void choose(const QString& item) {
        // (120, 100) lies well inside the chart's rectangle.
        rightClick(QPoint(120, 100));
        QMenu* menu = openMenu();
        ASSERT_NE(menu, nullptr);
        QAction* action = menuAction(*menu, item);
        ASSERT_NE(action, nullptr);
        // The menu is closed before the action runs, since an item may open a modal box or close
        // the wizard, and neither should happen under an open popup. The action pointer is still
        // used afterwards.
        menu->close();
        action->trigger();
    }

    // Null until toChartPage() has run; rightClick() and hover() dereference it.
    QWidget* page = nullptr;
};

TEST_F(AnalysisGuiTest, TheChartMenuOpensOnTheChartByMouseAndKeyboard) {
    runWizard([&](QDialog&) {
        toChartPage(0);
        rightClick(QPoint(120, 100));
        QMenu* menu = openMenu();
        ASSERT_NE(menu, nullptr) << "a right click on the chart";
        EXPECT_EQ(actionTexts(*menu),
                  (QStringList{"Сводка...", "Кривая на дату истечения", "Копировать"}));
        QAction* expiry = menuAction(*menu, "Кривая на дату истечения");
        EXPECT_TRUE(expiry->isCheckable());
        EXPECT_FALSE(expiry->isChecked()) << "off by default";
        EXPECT_EQ(menuAction(*menu, "Копировать")->shortcut(), QKeySequence(QKeySequence::Copy));
        closeMenu();

        // y = 220 is below the chart, whose lower edge is 190, but still on the page.
        rightClick(QPoint(20, 220));
        EXPECT_EQ(openMenu(), nullptr) << "the greeks below the chart have no menu";
        struct Keys {
            const char* what;
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
        };
        for (const Keys& keys : {Keys{"the Menu key", Qt::Key_Menu, Qt::NoModifier},
                                 Keys{"Shift+F10", Qt::Key_F10, Qt::ShiftModifier}}) {
            // The keys go to the frame, so the menu must open whichever control of the page has
            // the focus.
            QTest::keyClick(frame, keys.key, keys.modifiers);
            EXPECT_NE(openMenu(), nullptr) << keys.what;
            closeMenu();
        }
        // Sent directly to the page, without a mouse press before it: the request alone must open
        // the menu.
        QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(50, 50),
                                  page->mapToGlobal(QPoint(50, 50)));
        QApplication::sendEvent(page, &request);
        EXPECT_NE(openMenu(), nullptr) << "a context menu request on the chart";
        closeMenu();
        // None of the right clicks may have counted as a tap that shows a message box.
        EXPECT_TRUE(messages().empty());
    });
}

// A bought call spread 14000 / 15000 at 13 May 2006: one break-even each, a limited profit and
// loss; the legs priced by the model at 30% volatility, so no line of volatilities.
TEST_F(AnalysisGuiTest, TheSummaryBoxShowsTheStrategyBothAnalysesAndTheProbability) {
    runWizard([&](QDialog&) {
        toChartPage(1);
        choose("Сводка...");
        ASSERT_EQ(messages().size(), 1U);
        EXPECT_EQ(messages()[0].caption, QStringLiteral("Сводка по стратегии"));
        EXPECT_EQ(messages()[0].owner, page) << "owned by the page, as the readout";

        // The figures are computed again from the same combination, so this test is about which
        // values the box shows, how they are worded and how they are rounded, not about the
        // analysis itself.
        const StrategyAnalysis a = analyseStrategy(theCombination);
        // These checks guard the accesses below: breakEvens[0] needs an entry and the probability
        // must hold a value before it is dereferenced.
        ASSERT_EQ(a.atDate.breakEvens.size(), 1U);
        ASSERT_EQ(a.atExpiry.breakEvens.size(), 1U);
        ASSERT_FALSE(a.atExpiry.maxProfit.unlimited);
        ASSERT_TRUE(a.probabilityOfProfit.has_value());
        // '·' stands for a no-break space: the box breaks a line only at a plain blank.
        const QStringList expected{
            "Купить Спред быка, КОЛЛ",
            "",
            "На·13.05.2006·(по·сетке):",
            "··Безубыт.:·" + whole(a.atDate.breakEvens[0]),
            "··Прибыль·до·" + whole(a.atDate.maxProfit.profit) + " при·" +
                whole(a.atDate.maxProfit.x),
            "··Убыток·до·" + whole(-a.atDate.maxLoss.profit) + " при·" + whole(a.atDate.maxLoss.x),
            "",
            "Дата·истечения:",
            "··Безубыт.:·" + whole(a.atExpiry.breakEvens[0]),
            "··Прибыль·до·" + whole(a.atExpiry.maxProfit.profit) + " при·≥·15000",
            "··Убыток·до·" + whole(-a.atExpiry.maxLoss.profit) + " при·≤·14000",
            "··Вероятность·прибыли:·" + percent(*a.probabilityOfProfit),
        };
        // The middle dots are swapped for no-break spaces in the joined text, which is then split
        // again, so that a failure is reported line by line.
        EXPECT_EQ(messages()[0].text.split("\r\n"),
                  expected.join("\r\n").replace(QChar(0xB7), QChar(0xA0)).split("\r\n"));
        // The spread can pay at most 15000 - 14000 = 1000; a premium of 400 would leave 600. Both
        // sides are rounded to whole numbers first, so tiny floating-point differences do not
        // matter.
        EXPECT_EQ(whole(a.atExpiry.maxProfit.profit).toDouble(),
                  whole(1000.0 - theCombination.totalPrice).toDouble())
            << "the width less the premium";
    });
}

TEST_F(AnalysisGuiTest, TheSummaryBoxFitsTheWindow) {
    runWizard([&](QDialog& wizard) {
        toChartPage(1);
        // With the hook removed a real QMessageBox opens instead of an entry in messages(), and
        // its size and position can be measured.
        setMessageBoxHook({});
        expectModal([&](QDialog& box) {
            EXPECT_LE(box.width(), 240);
            EXPECT_TRUE(wizard.frameGeometry().contains(box.frameGeometry()));
            const QString shown = static_cast<QMessageBox&>(box).text();
            EXPECT_TRUE(shown.contains(QStringLiteral("Вероятность\u00A0прибыли:\u00A0")));
            // A line the box had to break goes on with where its value is reached.
            for (const QString& line : shown.split(QLatin1Char('\n'))) {
                // A line that begins with a digit would mean that the break fell between a label
                // and its number.
                EXPECT_FALSE(!line.isEmpty() && line.front().isDigit()) << line.toStdString();
            }
            EXPECT_EQ(box.windowTitle(), QStringLiteral("Сводка по стратегии"));
            test::saveScreenshot(box, "summary-box.png");
        });
        // The box opens inside this call, so expectModal() has to be set up before it.
        choose("Сводка...");
    });
}

// Every strategy, bought and sold, a month before expiry and on it: the box fits the wizard and
// no line it had to break begins inside a value.
TEST_F(AnalysisGuiTest, EveryStrategysSummaryBoxFitsTheWindow) {
    runWizard([&](QDialog& wizard) {
        toChartPage(1);
        setMessageBoxHook({});
        // 14 strategies, bought and sold, on two dates: 56 boxes in one run of the wizard.
        for (std::int32_t index = 0; index < 14; ++index) {
            for (const bool isSold : {false, true}) {
                for (const bool onExpiry : {false, true}) {
                    // Replaces the global combination, so the date is set after it and the curve
                    // is built last, from the new legs and the new date.
                    ASSERT_TRUE(buildStrategy(index, isSold));
                    theCombination.calcDate =
                        onExpiry ? calcParams().expiryDate : dateTime(2006, 5, 13);
                    buildCurve(theCombination);
                    // Registered anew in each pass, because each choose() below opens one box.
                    // `what` names the combination in a failure message.
                    expectModal([&](QDialog& box) {
                        const std::string what = std::to_string(index) + (isSold ? " sold" : "") +
                                                 (onExpiry ? " on expiry" : "");
                        EXPECT_TRUE(wizard.frameGeometry().contains(box.frameGeometry())) << what;
                        const QString shown = static_cast<QMessageBox&>(box).text();
                        for (const QString& line : shown.split(QLatin1Char('\n'))) {
                            EXPECT_FALSE(!line.isEmpty() && line.front().isDigit())
                                << what << ": " << line.toStdString();
                        }
                    });
                    choose("Сводка...");
                }
            }
        }
    });
}

TEST_F(AnalysisGuiTest, TheHoverReadoutFollowsThePointerOverThePlotOnly) {
    runWizard([&](QDialog& wizard) {
        toChartPage(1);
        const std::vector<PayoffPoint>& curve = theCombination.curve();
        // The first position is just past the inset at the plot's left edge; the others are spread
        // over its width.
        for (const int px : {fullChart.plotLeft + 3, fullChart.plotLeft + 40, 131, 200}) {
            const QPoint at(px, fullChart.plotTop + 50);
            hover(at);
            const double x = fullChart.fromScreenX(px);
            // The expected profit comes from the plain walk over the curve, so it does not depend
            // on how the readout finds its segment.
            const QString expected =
                "Цена: " + whole(x) + "  Прибыль: " + whole(walkedProfit(curve, x));
            EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); })) << px;
            EXPECT_EQ(QToolTip::text(), expected) << px;
        }
        saveWithTooltip(wizard, "hover-readout.png");
        hover(QPoint(fullChart.plotLeft - 1, fullChart.plotTop + 50));
        EXPECT_TRUE(tooltipGone()) << "the label column is outside the plot";
        // The pointer returns to the plot before the next check; without a visible tooltip, its
        // disappearance would prove nothing.
        hover(QPoint(fullChart.plotLeft + 40, fullChart.plotTop + 50));
        ASSERT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }));
        hover(QPoint(120, fullChart.plotBottom + 1));
        EXPECT_TRUE(tooltipGone()) << "the label band is outside the plot";
        hover(QPoint(fullChart.plotLeft + 40, fullChart.plotTop + 50));
        ASSERT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }));
        // One pixel inside the plot is still left of the first curve point, so there is no profit
        // to show. The first position of the loop, at + 3, already has one.
        hover(QPoint(fullChart.plotLeft + 1, fullChart.plotTop + 50));
        EXPECT_TRUE(tooltipGone()) << "the inset before the curve's first point";
        EXPECT_TRUE(messages().empty()) << "hovering is no tap";
    });
}

TEST_F(AnalysisGuiTest, TheExpiryCurveIsGrayBehindTheDateCurveAndRemembered) {
    runWizard([&](QDialog& wizard) {
        toChartPage(1);
        // Kept as the reference for the end of the test, when the curve is switched off again.
        const QImage off = page->grab().toImage();
        {
            PayoffChart fresh;
            QtTextMeasurer measurer(page->font());
            // Laid out with the same edges and the same font as the page, so any difference in
            // pixels comes from the drawing.
            fresh.layoutCombination(measurer, theCombination, 2, 2, 238, 190);
            EXPECT_EQ(chartArea(off), chartArea(drawnOverPage(fresh, *page)))
                << "off, page 4 is the chart drawn as it always was";
        }
        // No other part of the chart uses this gray, so the gray pixels counted later belong to
        // the expiry curve.
        EXPECT_EQ(countPixels(chartArea(off), kGray), 0);

        choose("Кривая на дату истечения");
        EXPECT_EQ(readSetting(kSettingShowExpiry, u""), u"1");
        const QImage on = page->grab().toImage();
        const std::vector<PayoffPoint> expiry = expiryCurve(theCombination);
        // Compared by y only: the lowest and the highest profit at expiry are what the chart's
        // vertical range must reach.
        const auto [low, high] = std::minmax_element(
            expiry.begin(), expiry.end(),
            [](const PayoffPoint& a, const PayoffPoint& b) { return a.y < b.y; });
        EXPECT_EQ(fullChart.yMin, low->y) << "the range covers the expiry curve's loss";
        EXPECT_EQ(fullChart.yMax, high->y) << "and its profit, above the date curve's";
        // The worst result at expiry is the loss of the whole premium: a premium of 400 puts the
        // lower end at -400.
        EXPECT_EQ(fullChart.yMin, -theCombination.totalPrice);
        EXPECT_GT(countPixels(chartArea(on), kGray), 100);
        // The same layout without the gray line: the date curve and all else stay as they are.
        PayoffChart plain;
        QtTextMeasurer measurer(page->font());
        // Set before the layout, so that the vertical range takes the second curve into account.
        plain.setSecondCurve(expiry, kExpiryCurveColour);
        plain.layoutCombination(measurer, theCombination, 2, 2, 238, 190);
        const QImage withBoth = chartArea(drawnOverPage(plain, *page));
        EXPECT_EQ(chartArea(on), withBoth);
        // Removed after the layout, so the range stays as it was with both curves. The two images
        // then differ by the gray line alone; a new layout would move the date curve too.
        plain.clearSecondCurve();
        const QImage dateOnly = chartArea(drawnOverPage(plain, *page));
        int black = 0;
        for (int y = 0; y < dateOnly.height(); ++y) {
            for (int x = 0; x < dateOnly.width(); ++x) {
                const QColor was = dateOnly.pixelColor(x, y);
                const QColor now = withBoth.pixelColor(x, y);
                // Only changed pixels are examined: each must have turned gray, and it may have
                // been white or blue before. A black pixel that changed would mean that the gray
                // line was painted over the date curve.
                if (now != was) {
                    EXPECT_EQ(now, kGray) << x << "," << y << ": only the gray line is added";
                    EXPECT_TRUE(was == QColor(Qt::white) || was == QColor(Qt::blue))
                        << x << "," << y << ": over the plot's inside and the zero line only";
                }
                black += was == QColor(Qt::black) ? 1 : 0;
            }
        }
        // Makes sure the picture really held enough black for the pixel comparison to mean
        // something.
        EXPECT_GT(black, 300);
        test::saveScreenshot(wizard, "expiry-curve.png");

        choose("Кривая на дату истечения");
        EXPECT_EQ(readSetting(kSettingShowExpiry, u""), u"0");
        // Here the whole page is compared, not just the chart, so the labels around it must also
        // be as they were.
        EXPECT_EQ(page->grab().toImage(), off) << "off again, page 4 as before";
    });
}

TEST_F(AnalysisGuiTest, TheStoredChoiceDrawsTheExpiryCurveAtTheNextOpening) {
    // Stored before the wizard runs, since the test is about a choice that was made earlier.
    storeExpiryCurveSetting(true);
    runWizard([&](QDialog&) {
        toChartPage(0);
        // The expiry curve has one point for each point of the date curve.
        EXPECT_EQ(fullChart.secondCurve().size(), theCombination.curve().size());
        rightClick(QPoint(120, 100));
        ASSERT_NE(openMenu(), nullptr);
        EXPECT_TRUE(menuAction(*openMenu(), "Кривая на дату истечения")->isChecked());
        closeMenu();
        EXPECT_GT(countPixels(chartArea(page->grab().toImage()), kGray), 0);
    });
}

TEST_F(AnalysisGuiTest, CtrlCAndTheMenuCopyTheCurveAsATable) {
    runWizard([&](QDialog&) {
        toChartPage(1);
        QClipboard& clipboard = *QGuiApplication::clipboard();
        clipboard.clear();
        // The key goes to the frame, so the shortcut must work without the focus on the chart.
        QTest::keyClick(frame, Qt::Key_C, Qt::ControlModifier);
        const QString copied = clipboard.text();
        const QStringList lines = copied.split('\n');
        const std::vector<PayoffPoint>& curve = theCombination.curve();
        // One line for each point, plus the header and the empty entry after the last line break.
        ASSERT_EQ(lines.size(), static_cast<qsizetype>(curve.size()) + 2) << "ends with a break";
        EXPECT_EQ(lines.front(), "Цена\tПрибыль на дату расчета\tПрибыль на дату истечения");
        EXPECT_EQ(lines.back(), "");
        // Builds the expected line for point i: the price, the profit on the calculation date and
        // the profit at expiry, each with two decimals and separated by tabs.
        const auto row = [&](std::size_t i) {
            return toQString(formatFixed(curve[i].x, 2) + u"\t" + formatFixed(curve[i].y, 2) +
                             u"\t" + formatFixed(expiryProfitAt(theCombination, curve[i].x), 2));
        };
        EXPECT_EQ(lines[1], row(0));
        EXPECT_EQ(lines[static_cast<qsizetype>(curve.size())], row(curve.size() - 1));
        EXPECT_EQ(lines[1].split('\t')[2],
                  "-" + toQString(formatFixed(theCombination.totalPrice, 2)))
            << "below both strikes the premium is lost at expiry";

        // Cleared again, because the clipboard still holds the text it is about to be compared
        // with.
        clipboard.clear();
        choose("Копировать");
        EXPECT_EQ(clipboard.text(), copied);
    });
}

TEST_F(AnalysisGuiTest, PriceFieldsShowTheImpliedVolatilityAsTheUserTypes) {
    runWizard([&](QDialog&) {
        next();
        control<QListWidget>(kOfferList)->setCurrentRow(1);  // +1C 14000, -1C 15000
        next();
        QLineEdit* price = control<QLineEdit>(kRowPrice[0]);
        const QString model = "Подразумеваемая волатильность: 0.300";
        EXPECT_EQ(price->toolTip(), model) << "the model's price";
        const CalcParams& p = calcParams();
        // The days left to expiry, as a fraction of a year; the expected volatility is computed
        // with the same time as the field's.
        const double years = 90 * kYearsPerDay;
        typeInto(kRowPrice[0], "900");
        const std::optional<double> iv = impliedVolatility(14300, 14000, p.rate, years, 900, 1);
        ASSERT_TRUE(iv.has_value());
        EXPECT_EQ(price->toolTip(),
                  "Подразумеваемая волатильность: " + QString::number(*iv, 'f', 3));
        // Checks the solver by the way back: pricing the option at the volatility found must
        // return the typed 900.
        EXPECT_NEAR(blackPrice(14300, 14000, p.rate, years, *iv, 1), 900, 1e-6);

        typeInto(kRowStrike[0], "13000");
        // The value is the same but the text differs from "900", so the field sees an edit and
        // works out its tooltip again while the new strike is still only typed.
        typeInto(kRowPrice[0], "900.0");
        EXPECT_EQ(price->toolTip(),
                  "Подразумеваемая волатильность: " + QString::number(*iv, 'f', 3))
            << "the leg's strike until the typed one is taken";
        struct Case {
            const char* typed;
            const char* tip;
        };
        // With the price at 14300 and the strike at 14000 the call is worth about 300 at once, so
        // 100 has no solution. An empty field gives the same text as a price that is too low,
        // "900x" is not a number and clears the tooltip, and 1e9 is above what any volatility can
        // give.
        for (const Case c : {Case{"100", "нет решения: цена ниже внутренней стоимости"},
                             Case{"", "нет решения: цена ниже внутренней стоимости"},
                             Case{"900x", ""}, Case{"1e9", "нет решения: цена выше предела"}}) {
            typeInto(kRowPrice[0], c.typed);
            EXPECT_EQ(price->toolTip(), QString(c.tip)) << c.typed;
        }
        // Typing in the first row must leave the other leg's tooltip alone.
        EXPECT_EQ(control<QLineEdit>(kRowPrice[1])->toolTip(), model);
    });
}

// The program's chart menu ends with "Открыть как позицию": it closes the wizard, keeping the
// combination, and the position window then shows it as a new, unsaved position.
TEST_F(AnalysisGuiTest, OpenAsPositionClosesTheWizardAndShowsTheCombinationAsAPosition) {
    // Counts the calls of the second callback, so that both an early and a repeated opening would
    // show.
    int opened = 0;
    bool closed = false;
    runWizard(
        [&](QDialog& wizard) {
            toChartPage(1);
            rightClick(QPoint(120, 100));
            QMenu* menu = openMenu();
            ASSERT_NE(menu, nullptr);
            EXPECT_EQ(actionTexts(*menu).last(), QStringLiteral("Открыть как позицию"));
            closeMenu();
            choose("Открыть как позицию");
            // Read inside the callback, right after the item was chosen: the wizard must be hidden
            // by then, while the position window must still wait.
            closed = !wizard.isVisible();
            EXPECT_EQ(opened, 0) << "not before the wizard's loop has ended";
        },
        [&] {
            ++opened;
            openPositionFromCombination(theCombination, calcParams(), localNow());
        });
    EXPECT_TRUE(closed) << "the item closes the wizard";
    // The opening may still be queued when runWizard() returns, so pending events are processed
    // before it is counted.
    QApplication::processEvents();
    EXPECT_EQ(opened, 1);
    ASSERT_TRUE(hasPositionWindow());
    const Position& shown = positionDocument().position();
    ASSERT_EQ(shown.legs.size(), static_cast<std::size_t>(theCombination.legCount()));
    // legAt() counts from 1 and the vector from 0, so legs[0] corresponds to legAt(1).
    EXPECT_EQ(shown.legs[0].strike, theCombination.legAt(1)->strike);
    EXPECT_EQ(shown.legs[0].entry, theCombination.legAt(1)->price);
    EXPECT_TRUE(positionDocument().isModified()) << "a new position, not yet saved";
    // The position window outlives the wizard, so the test removes it itself and leaves none for
    // the tests that follow.
    destroyPositionWindow();
}

}  // namespace
}  // namespace velmora

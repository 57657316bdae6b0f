// The wizard end to end on its real widgets, driven as a user would.
#include <functional>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include "chart/payoff_chart.h"
#include "gui/widgets/up_down.h"
#include "gui/wizard/wizard_dialog.h"
#include "gui/wizard/wizard_gui_fixture.h"
#include "inputs/calc_params.h"
#include "platform/clock.h"
#include "platform/text.h"
#include "settings/qt_text.h"
#include "strategy/combination.h"
#include "support/default_params.h"
#include "support/gui_fixture.h"
#include "support/strategy_fixture.h"
#include "wizard/wizard_ids.h"
#include "wizard/wizard_state.h"

namespace velmora {
namespace {

using namespace wizard_ids;
using test::dateTime;

// The checks run inside the lambda because runWizard sets frame while the wizard is open and
// clears it afterwards, and control() searches that frame.
TEST_F(WizardGuiTest, TheFirstOpeningBuildsAndChartsTheFirstRisingOffer) {
    runWizard([&](QDialog& wizard) {
        EXPECT_EQ(wizard.windowTitle(), QString("Минипортфель"));
        EXPECT_TRUE(test::hasFixedSizeWithoutMaximize(wizard));
        EXPECT_TRUE(control<QRadioButton>(kRise)->isChecked());
        EXPECT_TRUE(control<QCheckBox>(kLimitedLoss)->isChecked());
        EXPECT_FALSE(control<QPushButton>(kBack)->isEnabled());
        next();
        EXPECT_EQ(offers(), (QStringList{"Купить КОЛЛ", "Купить Спред быка, КОЛЛ",
                                         "Продать Спред медведя, ПУТ"}));
        // No offer has been clicked yet: entering page 2 selects row 0 and builds it, so the
        // combination already has the single leg of the bought call.
        EXPECT_EQ(control<QListWidget>(kOfferList)->currentRow(), 0);
        EXPECT_EQ(theCombination.legCount(), 1);
        EXPECT_TRUE(control<QPushButton>(kBack)->isEnabled());
        EXPECT_TRUE(control<QPushButton>(kNext)->isEnabled());
        // A fatal check, because the pixel read below takes its position from the plot coordinates
        // that a laid-out curve sets.
        ASSERT_TRUE(previewChart.hasCurve());
        EXPECT_EQ(previewChart.outerLeft, 65);
        EXPECT_EQ(previewChart.outerBottom, 230);
        // The chart's coordinates are those of the page, so the plot's top left corner can be
        // looked up directly in the grabbed page, given one device pixel per logical pixel.
        const QImage shot = pageOf(control<QListWidget>(kOfferList))->grab().toImage();
        EXPECT_EQ(shot.pixelColor(previewChart.plotLeft, previewChart.plotTop), QColor(Qt::black))
            << "the chart's frame is painted";

        auto* list = control<QListWidget>(kOfferList);
        // visualItemRect gives viewport coordinates, so the click goes to the list's viewport and
        // not to the list itself. The leg count going from 1 to 2 shows that the click built the
        // spread.
        const QRect third = list->visualItemRect(list->item(2));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, third.center());
        EXPECT_EQ(theCombination.legCount(), 2) << "tapping another offer rebuilds";
        EXPECT_EQ(comboCaption(), u"Продать Спред медведя, ПУТ");
    });
}

// Qt's single selection can be emptied by a click below the items or a Ctrl+click on the
// selected one; the offer list keeps showing the offer that is built.
TEST_F(WizardGuiTest, TheOfferListAlwaysHighlightsTheBuiltOffer) {
    runWizard([&](QDialog&) {
        next();
        auto* list = control<QListWidget>(kOfferList);
        list->setCurrentRow(1);
        ASSERT_EQ(comboCaption(), u"Купить Спред быка, КОЛЛ");
        const QRect last = list->visualItemRect(list->item(list->count() - 1));
        // Ten pixels under the last item. The check that follows makes sure the point hits no
        // item, otherwise the tap would simply choose another offer.
        const QPoint below(last.center().x(), last.bottom() + 10);
        ASSERT_FALSE(list->indexAt(below).isValid()) << "the list has room below its items";
        const QPoint selected = list->visualItemRect(list->item(1)).center();
        struct Tap {
            const char* what;
            QPoint at;
            Qt::KeyboardModifiers modifiers;
        };
        for (const Tap& tap : {Tap{"Ctrl on the selected one", selected, Qt::ControlModifier},
                               Tap{"below the items", below, Qt::NoModifier}}) {
            // Selects the built offer again before each tap, so the second tap starts from the
            // same state even if the first one cleared the selection.
            list->item(1)->setSelected(true);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, tap.modifiers, tap.at);
            // Qt keeps the current row and the selection apart: a Ctrl+click can clear the
            // highlight while the current row stays. So both are checked, and the caption shows
            // that the built offer did not change either.
            EXPECT_EQ(list->currentRow(), 1) << tap.what;
            EXPECT_EQ(list->selectedItems(), QList<QListWidgetItem*>{list->item(1)}) << tap.what;
            EXPECT_EQ(comboCaption(), u"Купить Спред быка, КОЛЛ") << tap.what;
        }
    });
}

TEST_F(WizardGuiTest, SidewaysOffersDependOnTheLimitedLossBox) {
    struct Case {
        bool limited;
        int count;
    };
    // The wizard is opened once per case, and its outlook outlives a closing. Each run therefore
    // sets both the direction and the box itself and does not count on the defaults.
    for (const Case c : {Case{true, 4}, Case{false, 10}}) {
        runWizard([&](QDialog&) {
            QTest::mouseClick(control<QRadioButton>(kSideways), Qt::LeftButton);
            // setChecked puts the box into a given state, where a click would flip whatever the
            // previous opening left there.
            control<QCheckBox>(kLimitedLoss)->setChecked(c.limited);
            next();
            EXPECT_EQ(offers().size(), c.count) << c.limited;
            if (c.limited) {
                EXPECT_EQ(offers(), (QStringList{"Купить Бабочка КОЛЛ", "Купить Бабочка ПУТ",
                                                 "Купить Кондор КОЛЛ", "Купить Кондор ПУТ"}));
            }
        });
    }
}

TEST_F(WizardGuiTest, SpinnersMoveTheStrikesWithinTheGrid) {
    runWizard([&](QDialog&) {
        QTest::mouseClick(control<QRadioButton>(kSharpMove), Qt::LeftButton);
        next();
        auto* list = control<QListWidget>(kOfferList);
        list->setCurrentRow(1);  // "Купить Стренгл": 14000 / 15000
        ASSERT_EQ(strikes(), (std::vector<double>{14000, 15000}));
        auto* width = control<UpDownControl>(kWidthSpin);
        // Each width step moves the two strikes one grid step of 1000 apart: 14000 / 15000 becomes
        // 13000 / 16000.
        width->step(1);
        EXPECT_EQ(strikes(), (std::vector<double>{13000, 16000}));
        width->step(-1);
        // The first step back returns to 14000 / 15000. The second would give 15000 / 14000, the
        // lower leg above the upper one, so the strikes stay where they were.
        width->step(-1);
        EXPECT_EQ(strikes(), (std::vector<double>{14000, 15000})) << "crossing is undone";

        auto* shift = control<UpDownControl>(kShiftSpin);
        // Shifting moves both strikes together: four steps of 1000 take 14000 / 15000 to 18000 /
        // 19000, with the upper one on the last strike of the grid.
        for (int i = 0; i < 4; ++i) {
            shift->step(1);
        }
        ASSERT_EQ(strikes(), (std::vector<double>{18000, 19000}));
        QWidget* page = pageOf(list);
        // Taken right before the fifth step, so the comparison covers that step alone. It would
        // need a strike of 20000; neither leg moves, which keeps the distance between them.
        const QImage before = page->grab().toImage();
        shift->step(1);
        EXPECT_EQ(strikes(), (std::vector<double>{18000, 19000})) << "the grid ends at 19000";
        EXPECT_EQ(page->grab().toImage(), before) << "repainted unchanged";
    });
}

TEST_F(WizardGuiTest, BackRebuildsFromPageThreeAndKeepsPageThreeFromPageFour) {
    runWizard([&](QDialog&) {
        next();
        // Moves the bought call from 14000 to 15000, a change that page 3 shows and that going
        // back to page 2 is expected to drop.
        control<UpDownControl>(kShiftSpin)->step(1);
        next();
        EXPECT_EQ(text(kRowStrike[0]), QString("15000"));
        EXPECT_EQ(text(kTitle), QString("Купить КОЛЛ"));
        back();
        EXPECT_EQ(strikes(), (std::vector<double>{14000})) << "the offer is built again";
        next();
        // The same kind of change made on page 3 instead. The step to page 4 takes the typed
        // strike over, and coming back must not rebuild the offer, or the row would read 14000
        // again.
        typeInto(kRowStrike[0], "16000");
        next();
        ASSERT_EQ(wizardState().currentPage, 4);
        EXPECT_FALSE(control<QPushButton>(kNext)->isEnabled());
        back();
        EXPECT_EQ(wizardState().currentPage, 3);
        EXPECT_EQ(text(kRowStrike[0]), QString("16000")) << "page 3 as it was left";
    });
}

TEST_F(WizardGuiTest, TypedPricesAreCheckedAndTotalled) {
    runWizard([&](QDialog&) {
        QTest::mouseClick(control<QRadioButton>(kSharpMove), Qt::LeftButton);
        next();
        control<QListWidget>(kOfferList)->setCurrentRow(2);  // "Купить Стрэп": +1P, +2C
        next();
        EXPECT_FALSE(control<QLineEdit>(kRowStrike[2])->isVisible()) << "two legs, two rows";
        // The letter can be typed into the field; the text is checked when the prices are applied.
        // The refusal shows one message and puts the focus back on the row at fault.
        typeInto(kRowPrice[1], "250x");
        click(kApplyPrices);
        ASSERT_EQ(messages().size(), 1U);
        EXPECT_EQ(messages()[0].text, QString("Неправильно заданы параметры!"));
        EXPECT_EQ(messages()[0].caption, QString("Ошибка"));
        EXPECT_EQ(frame->focusWidget(), control<QLineEdit>(kRowPrice[1]));

        const double before = theCombination.totalPrice;
        // Legs are numbered from 1 and the row arrays from 0, so leg 2 is the one shown in row 1.
        // Its price is read before the new one is typed, for the expected total below.
        const double old = theCombination.legPrice(2);
        const QString fairCell = text(kRowFairValue[1]);
        typeInto(kRowPrice[1], "250");
        click(kApplyPrices);
        // The count includes the earlier error, so staying at 1 means that the valid price raised
        // no message.
        EXPECT_EQ(messages().size(), 1U);
        // The second leg is two calls, so its price counts twice: going from 200 to 250, for
        // example, would raise the total by 2 * 50 = 100.
        EXPECT_NEAR(theCombination.totalPrice, before + 2 * (250 - old), 1e-9);
        EXPECT_EQ(text(kTotalPrice), toQString(formatFixed(theCombination.totalPrice, 1)));
        // The fair value comes from the model and not from the typed price, so its cell keeps its
        // text.
        EXPECT_EQ(text(kRowFairValue[1]), fairCell);
    });
}

TEST_F(WizardGuiTest, TheCalculationDateLiesBetweenNowAndTheExpiry) {
    struct Case {
        SYSTEMTIME calc;
        bool passes;
        const char* why;
    };
    // The fixture fixes now at 14 March 2006 10:00 and the expiry at 12 June. Midnight of today is
    // already past and fails, while the expiry date itself still passes.
    const Case cases[] = {
        {dateTime(2006, 3, 14), false, "today at 00:00"},
        {dateTime(2006, 3, 15), true, "tomorrow"},
        {dateTime(2006, 6, 12), true, "the expiry"},
        {dateTime(2006, 6, 13), false, "the day after the expiry"},
    };
    for (const Case& c : cases) {
        // Messages add up over the openings within one test, so a refusal is recognised by one
        // more than were there before this run.
        const std::size_t seen = messages().size();
        runWizard([&](QDialog&) {
            next();
            next();
            // The picker starts at the expiry in each run, whatever date the run before it had
            // set.
            EXPECT_EQ(control<QDateTimeEdit>(kCalcDate)->date(), QDate(2006, 6, 12));
            setCalcDate(c.calc);
            next();
            // A refused date keeps the wizard on page 3; an accepted one leads to page 4 and is
            // stored in the combination.
            EXPECT_EQ(wizardState().currentPage, c.passes ? 4 : 3) << c.why;
            if (!c.passes) {
                ASSERT_EQ(messages().size(), seen + 1) << c.why;
                EXPECT_EQ(messages().back().text, QString("Дата расчета задана неверно!"));
            } else {
                EXPECT_EQ(theCombination.calcDate.day, c.calc.day) << c.why;
            }
        });
    }
}

TEST_F(WizardGuiTest, TheChartPageShowsGreeksAndReadsATap) {
    runWizard([&](QDialog&) {
        next();
        next();
        setCalcDate(dateTime(2006, 5, 13));
        next();
        ASSERT_EQ(wizardState().currentPage, 4);
        EXPECT_EQ(text(kDelta), toQString(formatFixed(theCombination.totalDelta, 3)));
        EXPECT_EQ(text(kGamma), toQString(formatFixed(theCombination.totalGamma, 6)));
        EXPECT_EQ(text(kTheta), toQString(formatFixed(theCombination.totalTheta, 3)));
        EXPECT_EQ(text(kVega), toQString(formatFixed(theCombination.totalVega, 3)));
        EXPECT_EQ(fullChart.outerRight, 238);
        // The chart is painted on the page and has no widget of its own, so taps are sent to the
        // page in the chart's own coordinates.
        QWidget* page = pageOf(control<QLabel>(kDelta));
        QTest::mouseClick(page, Qt::LeftButton, {},
                          QPoint(fullChart.plotLeft - 1, fullChart.plotTop));
        EXPECT_TRUE(messages().empty()) << "the label column is outside the plot";
        // One pixel further right than the tap before: the left and top edges belong to the plot,
        // so this one is answered.
        QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(fullChart.plotLeft, fullChart.plotTop));
        ASSERT_EQ(messages().size(), 1U);
        EXPECT_EQ(messages()[0].caption, QString(""));
        // The curve's range starts 3 pixels inside the plot's edges, so the corner reads slightly
        // beyond it. With a scale of 0.02 pixels per point, x would be 3 / 0.02 = 150 below xMin.
        // Both values are rounded to whole numbers.
        const QString expected =
            QString("x: %1\r\ny: %2")
                .arg(toQString(formatFixed(fullChart.xMin - 3 / fullChart.xScale, 0)),
                     toQString(formatFixed(fullChart.yMax + 3 / fullChart.yScale, 0)));
        EXPECT_EQ(messages()[0].text, expected);
    });
}

TEST_F(WizardGuiTest, ASecondOpeningKeepsTheOutlook) {
    runWizard([&](QDialog&) {
        QTest::mouseClick(control<QRadioButton>(kFall), Qt::LeftButton);
        control<QCheckBox>(kLimitedLoss)->setChecked(false);
        next();
    });
    // Read after the first wizard has closed, to show that opening and closing it again without a
    // step to page 2 builds nothing.
    const std::int32_t legs = theCombination.legCount();
    runWizard([&](QDialog&) {
        EXPECT_TRUE(control<QRadioButton>(kFall)->isChecked());
        EXPECT_FALSE(control<QCheckBox>(kLimitedLoss)->isChecked());
        // The outlook is remembered but the page is not: each opening starts at page 1.
        EXPECT_EQ(wizardState().currentPage, 1);
    });
    EXPECT_EQ(theCombination.legCount(), legs) << "closing leaves the combination as it was";
}

// Esc closes the wizard from any page as its close button, the shell's OK, does; a popup of a
// control takes Esc first.
TEST_F(WizardGuiTest, EscClosesTheWizardAsItsCloseButtonDoes) {
    for (const int page : {1, 3}) {
        runWizard([&](QDialog& wizard) {
            for (int i = 1; i < page; ++i) {
                next();
            }
            // The cast gives the two branches a common type, as a radio button and a line edit
            // pointer do not convert to each other.
            QWidget* focused = page == 1 ? static_cast<QWidget*>(control<QRadioButton>(kRise))
                                         : control<QLineEdit>(kRowPrice[0]);
            focused->setFocus();
            // The key goes to a control inside the page, so the test also covers its way up from
            // the focused child to the dialog.
            QTest::keyClick(focused, Qt::Key_Escape);
            EXPECT_FALSE(wizard.isVisible()) << "page " << page;
            // A plain QDialog rejects on Esc; here the result has to be the same as for the OK
            // button. As the frame is already hidden, runWizard does not close it a second time.
            EXPECT_EQ(wizard.result(), QDialog::Accepted) << "page " << page;
        });
    }
}

TEST_F(WizardGuiTest, TabRunsThroughThePageBeforeTheButtons) {
    runWizard([&](QDialog&) {
        // The next control Tab stops at, past the inner parts of `from` (a date picker's edit).
        const auto nextStop = [](QWidget* from) {
            QWidget* w = from->nextInFocusChain();
            // The focus chain also links widgets that Tab does not stop at. Visibility and the
            // enabled state are not looked at, so the order over all pages can be followed from
            // page 1, where the date picker's page is not shown and Back is disabled.
            while ((w->focusPolicy() & Qt::TabFocus) == 0 || from->isAncestorOf(w)) {
                w = w->nextInFocusChain();
            }
            return w;
        };
        QWidget* back = control<QPushButton>(kBack);
        EXPECT_EQ(nextStop(control<QDateTimeEdit>(kCalcDate)), back) << "the pages' last stop";
        EXPECT_EQ(nextStop(back), control<QPushButton>(kNext));
        EXPECT_EQ(nextStop(control<QPushButton>(kNext)), control<QRadioButton>(kRise))
            << "and round to the first page";
    });
}

// Every page, saved into the build tree to look at, at the wizard's size, drawn, and with the
// texts it must show.
TEST_F(WizardGuiTest, EveryPageShowsWhatItMust) {
    const QStringList pageTexts[4] = {
        {"Поведение базисного актива: ", "Рост", "Падение", "Резкое изменение", "Боковик",
         "Ограниченные убытки", "Далее >"},
        {"Выберите комб. позицию: ", "Смещ: ", "Раздв: ", "< Назад", "Далее >"},
        {"Страйк: ", "Цена: ", "Спр ст:", "Итог", "Дата расчета: "},
        {"Дельта: ", "Гамма: ", "Тета: ", "< Назад"},
    };
    runWizard([&](QDialog& wizard) {
        QTest::mouseClick(control<QRadioButton>(kSharpMove), Qt::LeftButton);
        for (int page = 1; page <= 4; ++page) {
            if (page == 3) {
                // Set before leaving page 3, since the step to page 4 takes the date over. A date
                // before the expiry makes page 4 draw the curve for that day.
                setCalcDate(dateTime(2006, 5, 13));
            }
            test::expectScreen(wizard, QString("wizard_page%1.png").arg(page), QSize(240, 268),
                               pageTexts[page - 1]);
            if (page == 2) {
                // Chosen after page 2 has been saved, so that picture shows the first offer. The
                // condor has four legs, which gives pages 3 and 4 more to show than a single
                // option would.
                control<QListWidget>(kOfferList)->setCurrentRow(9);  // "Продать Кондор ПУТ"
            }
            // Page 4 is the last one and its Next button is disabled, so the loop ends there
            // without a click.
            if (page < 4) {
                next();
            }
        }
    });
}

}  // namespace
}  // namespace velmora

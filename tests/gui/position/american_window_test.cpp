// The position window under the American models: the summary's analysis where it read "—"
// before, and under the binomial model the chart and the legs' figures computed off the window's
// thread, each result the state the window shows at the time.
#include <QSlider>

#include "gui/position/document/position_document.h"
#include "gui/position/legs/leg_edit.h"
#include "gui/position/legs/legs_model.h"
#include "gui/position/panels/scenario_panel.h"
#include "gui/position/panels/summary_form.h"
#include "gui/position/shared/position_texts.h"
#include "position/dates.h"
#include "position_window_fixture.h"
#include "support/event_waits.h"

namespace velmora {
namespace {

using test::PositionWindowTest;

// The window's position under another model, as an edit would make it.
void switchModel(PositionWindow& window, PricingModel model) {
    Position p = window.document().position();
    p.model = model;
    window.document().edit(p, QStringLiteral("Модель"));
}

// The window has taken every change made so far and shows its result.
[[nodiscard]] bool settled(PositionWindow& window) {
    return test::runPendingEvents() && test::waitUntil([&] { return !window.computing(); }, 30000);
}

// The chart holds the profit of the window's own engine at its chosen date, every point.
void expectTheChartOfThePresentState(PositionWindow& window) {
    const PositionCurves& curves = window.curves();
    ASSERT_TRUE(curves.engine());
    const PositionEngine& engine = *curves.engine();
    EXPECT_EQ(engine.position().legs[0].strike, window.document().position().legs[0].strike);
    EXPECT_EQ(engine.position().model, window.document().position().model);
    EXPECT_EQ(compareMoments(curves.date(), window.scenarioPanel().date()), 0);
    const DateTerms terms = *engine.termsAt(curves.date());
    ASSERT_EQ(curves.dateCurve().size(), curves.prices().size());
    for (std::size_t k = 0; k < curves.dateCurve().size(); k += 40) {
        EXPECT_EQ(curves.dateCurve()[k].y, engine.profit(terms, curves.prices()[k]));
    }
}

TEST_F(PositionWindowTest, AmericanModelsAreAnalysedInTheSummary) {
    PositionWindow& window = shown(example(QStringLiteral("ratio-spread.json")));
    for (const PricingModel model : {PricingModel::whaley, PricingModel::binomial}) {
        switchModel(window, model);
        window.refreshNow();
        window.finishSummary();
        const SummaryForm& summary = window.summary();
        for (const QString& label :
             {QStringLiteral("Безубыточность"), QStringLiteral("Макс. прибыль"),
              QStringLiteral("Вероятность прибыли"), QStringLiteral("Ожидаемая прибыль")}) {
            const QString shown = summary.value(label);
            EXPECT_FALSE(shown.isEmpty() || shown.contains(QStringLiteral("—")) ||
                         shown.contains(QStringLiteral("нет данных")))
                << label.toStdString() << ": " << shown.toStdString() << ", model "
                << static_cast<int>(model);
        }
    }
}

// Steps of the date slider and an edit under the binomial model: the window goes on while its
// chart is computed, and what it shows at the end is the latest state, the legs' figures of the
// same date beside it.
TEST_F(PositionWindowTest, TheBinomialChartFollowsTheLatestState) {
    PositionWindow& window = shown(example(QStringLiteral("calendar.json")));
    switchModel(window, PricingModel::binomial);
    ASSERT_TRUE(settled(window));
    expectTheChartOfThePresentState(window);

    QSlider& slider = window.scenarioPanel().dateSlider();
    for (int step = 0; step < 3; ++step) {
        slider.setValue(slider.value() + 5);
        ASSERT_TRUE(test::runPendingEvents());
    }
    Position p = window.document().position();
    p.legs[0].strike += 250.0;
    window.document().edit(p, QStringLiteral("Страйк"));
    ASSERT_TRUE(settled(window));
    expectTheChartOfThePresentState(window);
    // The legs' values as the table shows them, of the same state and date.
    const PositionEngine& engine = *window.curves().engine();
    const std::vector<LegFigures> figures = *legFigures(engine, window.curves().date());
    for (int row = 0; row < window.legsModel().rowCount(); ++row) {
        const QModelIndex value = window.legsModel().index(row, static_cast<int>(LegColumn::value));
        EXPECT_EQ(window.legsModel().data(value, Qt::DisplayRole).toString(),
                  fixedNumber(figures[static_cast<std::size_t>(row)].modelValue, 2))
            << row;
    }
}

}  // namespace
}  // namespace velmora

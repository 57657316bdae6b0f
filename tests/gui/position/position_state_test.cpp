// Never a figure of another state: after each kind of change the summary says at once that it is
// being computed, greyed, and the window is never painted with the chart, the legs, the title or
// the summary of the state before beside the new one; an analysis overtaken by a newer change is
// never shown; and undo and redo reach the position from whichever field has the focus once its
// edit is committed.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>
#include <QUndoStack>

#include "gui/position/legs/legs_model.h"
#include "gui/position/legs/legs_table.h"
#include "gui/position/panels/market_panel.h"
#include "gui/position/panels/price_chart_view.h"
#include "gui/position/panels/scenario_panel.h"
#include "gui/position/panels/summary_form.h"
#include "position/position_file.h"
#include "position_window_fixture.h"
#include "support/event_waits.h"

namespace velmora {
namespace {

using test::PositionWindowTest;

const QString kBreakEvens = QStringLiteral("Безубыточность");
const QString kPremium = QStringLiteral("Премия");
const QString kMaxLoss = QStringLiteral("Макс. убыток");
const QString kComputing = QStringLiteral("считается…");

// What the summary says of a state.
// (with the theta, which tells apart the models of one position where the whole-number figures
// may agree).
struct Figures {
    QString date;
    QString premium;
    QString breakEvens;
    QString maxLoss;
    QString theta;
    bool operator==(const Figures&) const = default;
};

Figures figuresOf(const SummaryForm& summary) {
    return {summary.value(QStringLiteral("Дата оценки")), summary.value(kPremium),
            summary.value(kBreakEvens), summary.value(kMaxLoss),
            summary.value(QStringLiteral("Тета"))};
}

// Watches what the window paints: at every paint of the chart, of the legs or of the summary's
// break-evens, what it shows must belong to the document's present position (the chart's and
// the legs' engine, the title), and the summary's figures must not be those of the state before
// the change. Records the break-evens painted, in order.
class PaintWatch final : public QObject {
public:
    PaintWatch(PositionWindow& window, std::optional<Figures> before)
        : window_(window), before_(std::move(before)) {
        breakEvens_ = window.summary().findChild<QLabel*>(QStringLiteral("breakEvens"));
        for (QObject* watched : std::initializer_list<QObject*>{
                 &window.chartView(), window.legsTable().viewport(), breakEvens_}) {
            watched->installEventFilter(this);
        }
    }

    const std::vector<std::string>& faults() const { return faults_; }
    const std::vector<QString>& painted() const { return painted_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint) {
            return false;
        }
        const auto& engine = window_.curves().engine();
        const std::string shown = engine ? positionText(engine->position()) : std::string();
        // Under the tree the new curves come off the window's thread: meanwhile the chart of the
        // state before may stay, veiled as being worked out, beside legs without figures.
        const bool veiled = window_.computing() && window_.chartView().isStale();
        if (shown != positionText(window_.document().position()) && !veiled) {
            faults_.push_back(watched->objectName().toStdString() + ": another position's curves");
        }
        const QString name = window_.document().path().isEmpty()
                                 ? QStringLiteral("Новая позиция")
                                 : QFileInfo(window_.document().path()).fileName();
        if (!window_.windowTitle().startsWith(name)) {
            faults_.push_back(watched->objectName().toStdString() + " beside the title " +
                              window_.windowTitle().toStdString());
        }
        if (watched == breakEvens_) {
            const Figures now = figuresOf(window_.summary());
            painted_.push_back(now.breakEvens);
            if (before_ && now == *before_) {
                faults_.push_back("the summary of the state before: " +
                                  now.breakEvens.toStdString());
            }
        }
        return false;
    }

private:
    PositionWindow& window_;
    std::optional<Figures> before_;
    QLabel* breakEvens_ = nullptr;
    std::vector<std::string> faults_;
    std::vector<QString> painted_;
};

// `path` with the model binomial tree.
QString binomialCopy(const QString& path, const QString& into) {
    Position position;
    std::vector<std::u16string> messages;
    EXPECT_TRUE(readPositionFile(path.toStdString(), position, messages));
    position.model = PricingModel::binomial;
    EXPECT_TRUE(writePositionFile(into.toStdString(), position, messages));
    return into;
}

// Types `text` into `edit` and presses Enter, as a user does.
void typeInto(QWidget& edit, const QString& text) {
    edit.setFocus();
    QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&edit, text);
    QTest::keyClick(&edit, Qt::Key_Return);
}

// Each kind of change, through the widgets a user uses: at every paint the window shows one state,
// and the summary never the figures of the one before; at the end the new figures, not greyed.
TEST_F(PositionWindowTest, EveryChangeIsPaintedWholeAndNeverBesideTheFiguresBefore) {
    const QString straddle = example(QStringLiteral("hedged-short-straddle.json"));
    struct Change {
        const char* name;
        std::function<void(PositionWindow&)> make;
    };
    const Change changes[] = {
        {"a cell typed",
         [](PositionWindow& w) {
             LegsTable& table = w.legsTable();
             table.setFocus();
             table.setCurrentIndex(w.legsModel().index(0, static_cast<int>(LegColumn::strike)));
             QTest::keyClick(&table, Qt::Key_F2);
             typeInto(*QApplication::focusWidget(), QStringLiteral("14400"));
         }},
        {"an undo", [](PositionWindow& w) { QTest::keyClick(&w, Qt::Key_Z, Qt::ControlModifier); }},
        {"a new futures price",
         [](PositionWindow& w) {
             typeInto(w.marketPanel().priceEdit(0), QStringLiteral("14800"));
         }},
        {"a model switch",
         [](PositionWindow& w) {
             auto* model = w.marketPanel().findChild<QComboBox*>(QStringLiteral("model"));
             model->setFocus();
             QTest::keyClick(model, Qt::Key_Down);
         }},
        {"a date step",
         [](PositionWindow& w) { QTest::keyClick(&w.scenarioPanel().dateSlider(), Qt::Key_End); }},
        {"a file handed over",
         [straddle](PositionWindow&) { ASSERT_TRUE(openPositionFile(straddle)); }},
    };
    PositionWindow& window = shown(example(QStringLiteral("calendar.json")));
    // The leg typed above stays unsaved: the file handed over lets it go unasked.
    window.document().undoStack().setClean();
    for (const Change& change : changes) {
        window.finishSummary();
        ASSERT_TRUE(test::runPendingEvents());
        const Figures before = figuresOf(window.summary());
        PaintWatch watch(window, before);
        change.make(window);
        ASSERT_TRUE(test::waitUntil([&] {
            return !window.summary().isComputing() && !watch.painted().empty() &&
                   watch.painted().back() == window.summary().value(kBreakEvens);
        })) << change.name;
        EXPECT_EQ(watch.faults(), std::vector<std::string>{}) << change.name;
        EXPECT_NE(figuresOf(window.summary()), before) << change.name;
        EXPECT_FALSE(window.summary().isGreyed(kBreakEvens)) << change.name;
        window.document().undoStack().setClean();
    }
    EXPECT_EQ(window.windowTitle(), QStringLiteral("hedged-short-straddle.json[*] — Velmora"));
}

// The case: a slow binomial book opened over the hedged straddle. Once the file is open,
// before the analysis can have come back, the summary shows the new book's date and premium and
// greys every other value; then the book's own figures.
TEST_F(PositionWindowTest, ABookOpenedOverAnotherGreysItsSummaryUntilItsOwnFiguresCome) {
    PositionWindow& window = shown(example(QStringLiteral("hedged-short-straddle.json")));
    window.finishSummary();
    const QString straddlePremium = window.summary().value(kPremium);
    const QString slow = binomialCopy(example(QStringLiteral("calendar.json")),
                                      file(QStringLiteral("calendar-binomial.json")));
    ASSERT_TRUE(openPositionFile(slow));
    // The window's own posted work runs; the analysis' answer, posted to its runner, waits.
    QCoreApplication::sendPostedEvents(&window, QEvent::MetaCall);
    SummaryForm& summary = window.summary();
    EXPECT_TRUE(summary.isComputing());
    for (const char* label :
         {"Безубыточность", "Макс. прибыль", "Макс. убыток", "Вероятность прибыли",
          "Ожидаемая прибыль", "Дельта", "Гамма", "Тета", "Вега"}) {
        EXPECT_EQ(summary.value(QString::fromUtf8(label)), kComputing) << label;
        EXPECT_TRUE(summary.isGreyed(QString::fromUtf8(label))) << label;
    }
    // The premium is the calendar's own once its engine is made; while the tree's values are
    // still worked out off the window's thread, it waits greyed with the rest and the chart is
    // veiled.
    if (window.computing()) {
        EXPECT_EQ(summary.value(kPremium), kComputing);
        EXPECT_TRUE(summary.isGreyed(kPremium));
        EXPECT_TRUE(window.chartView().isStale());
    } else {
        EXPECT_TRUE(summary.value(kPremium).startsWith(QStringLiteral("450")))
            << "the calendar's own";
        EXPECT_FALSE(summary.isGreyed(kPremium));
    }
    EXPECT_NE(summary.value(kPremium), straddlePremium);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("calendar-binomial.json[*] — Velmora"));

    window.finishSummary();
    EXPECT_FALSE(summary.isComputing());
    EXPECT_FALSE(window.chartView().isStale());
    EXPECT_TRUE(summary.value(kPremium).startsWith(QStringLiteral("450"))) << "the calendar's own";
    EXPECT_NE(summary.value(kBreakEvens), kComputing);
    EXPECT_FALSE(summary.isGreyed(kBreakEvens));
}

// A slow analysis overtaken by another file: its figures never reach the screen, the later
// file's do.
TEST_F(PositionWindowTest, AnAnalysisOvertakenByANewerChangeIsNeverShown) {
    const QString first = binomialCopy(example(QStringLiteral("hedged-short-straddle.json")),
                                       file(QStringLiteral("straddle-binomial.json")));
    const QString second = binomialCopy(example(QStringLiteral("calendar.json")),
                                        file(QStringLiteral("calendar-binomial.json")));
    PositionWindow& window = shown(second);
    window.finishSummary();
    const Figures later = figuresOf(window.summary());
    ASSERT_TRUE(openPositionFile(first));
    window.finishSummary();
    const Figures overtaken = figuresOf(window.summary());
    ASSERT_NE(overtaken, later);

    // The first file's analysis runs while the second's waits; the event loop runs meanwhile.
    ASSERT_TRUE(openPositionFile(first));
    ASSERT_TRUE(openPositionFile(second));
    PaintWatch watch(window, overtaken);
    ASSERT_TRUE(test::waitUntil([&] { return !window.summary().isComputing(); }, 30000));
    EXPECT_EQ(watch.faults(), std::vector<std::string>{});
    EXPECT_EQ(figuresOf(window.summary()), later);
}

// After Enter in a market field, Ctrl+Z undoes the position's edit there: the chart's futures
// price goes back with the field's text, and Tab stores nothing new; Ctrl+Shift+Z redoes it.
// Typing not yet committed is the field's own to undo.
TEST_F(PositionWindowTest, UndoAndRedoReachThePositionFromAFieldOnceItsEditIsCommitted) {
    PositionWindow& window = shown(example(QStringLiteral("calendar.json")));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QLineEdit& price = window.marketPanel().priceEdit(0);
    QUndoStack& stack = window.document().undoStack();
    const auto frontPrice = [&window] { return window.curves().engine()->frontPrice(); };

    typeInto(price, QStringLiteral("14800"));
    ASSERT_EQ(window.document().position().market.expiries[0].futuresPrice, 14800.0);
    ASSERT_EQ(frontPrice(), 14800.0);

    QTest::keyClick(&price, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window.document().position().market.expiries[0].futuresPrice, 14300.0);
    EXPECT_EQ(frontPrice(), 14300.0) << "the chart goes back with the field";
    EXPECT_EQ(price.text(), QStringLiteral("14300"));
    QTest::keyClick(&price, Qt::Key_Tab);
    EXPECT_EQ(stack.count(), 1) << "leaving the field stores no new edit";
    EXPECT_EQ(stack.index(), 0);

    price.setFocus();
    QTest::keyClick(&price, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(frontPrice(), 14800.0);
    EXPECT_EQ(price.text(), QStringLiteral("14800"));

    price.end(false);
    QTest::keyClicks(&price, QStringLiteral("5"));
    QTest::keyClick(&price, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(price.text(), QStringLiteral("14800")) << "the typing is undone, not the position";
    EXPECT_EQ(stack.index(), 1);
    EXPECT_EQ(frontPrice(), 14800.0);
}

// Every field of the window passes the keys on to the position when nothing typed waits in it.
TEST_F(PositionWindowTest, UndoReachesThePositionFromEveryField) {
    PositionWindow& window = shown(example(QStringLiteral("calendar.json")));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    MarketPanel& market = window.marketPanel();
    ScenarioPanel& scenario = window.scenarioPanel();
    QWidget* const fields[] = {&market.rateEdit(),   &market.nowEdit(),    &market.priceEdit(1),
                               &scenario.dateEdit(), &scenario.shiftBox(), &window.legsTable()};
    QUndoStack& stack = window.document().undoStack();
    const QModelIndex quantity = window.legsModel().index(0, static_cast<int>(LegColumn::quantity));
    for (QWidget* field : fields) {
        ASSERT_TRUE(window.legsModel().setData(quantity, QStringLiteral("-2"), Qt::EditRole));
        ASSERT_EQ(window.document().position().legs[0].quantity, -2);
        field->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), field) << field->objectName().toStdString();
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(window.document().position().legs[0].quantity, -1)
            << field->objectName().toStdString();
        QTest::keyClick(field, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(window.document().position().legs[0].quantity, -2)
            << field->objectName().toStdString();
        stack.undo();
    }
}

}  // namespace
}  // namespace velmora

// The market in the position window: a chain imported (from the menu, dropped, read again with
// F5), its unknown header mapped once, the rows left out a click away, the book re-marked on the
// next day's file with each leg's change in value, and legs picked from the Цепочка tab by
// double click and by keys, each one undo step. Under the binomial tree the chain is solved off
// the window's thread, its tabs veiled until their figures come.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QUrl>
#include <QtTest/QTest>

#include <QElapsedTimer>

#include <algorithm>
#include <cmath>
#include <string>

#include "gui/position/chain/chain_tab.h"
#include "gui/position/chain/import_controller.h"
#include "gui/position/chain/market_import.h"
#include "gui/position/legs/leg_edit.h"
#include "gui/position/legs/legs_model.h"
#include "gui/position/legs/legs_table.h"
#include "gui/position/panels/market_panel.h"
#include "gui/position/panels/summary_form.h"
#include "gui/position/shared/position_texts.h"
#include "gui/position/smile/smile_tab.h"
#include "market/chain_reader.h"
#include "position/position_file.h"
#include "position_window_fixture.h"
#include "support/event_waits.h"
#include "support/same_position.h"

namespace velmora {
namespace {

using test::PositionWindowTest;

// A book on the example chains' day: a call and a sold put on June, a future on September.
constexpr char kBook[] = R"({
  "format": "velmora-position", "version": 2, "now": "2026-03-02T10:00:00", "rate": 0.05,
  "futuresPrice": 14200, "volatility": 0.3, "multiplier": 10, "model": "black",
  "curveRule": "ratio", "style": "premium",
  "expiries": [
    { "date": "2026-04-10", "futuresPrice": 14200, "volatility": 0.3 },
    { "date": "2026-06-12", "futuresPrice": 14200, "volatility": 0.3 },
    { "date": "2026-09-11", "futuresPrice": 14200, "volatility": 0.3 }
  ],
  "legs": [
    { "kind": "call", "expiry": "2026-06-12", "strike": 14500, "quantity": 2, "entry": 510 },
    { "kind": "put", "expiry": "2026-06-12", "strike": 13750, "quantity": -1, "entry": 400 },
    { "kind": "future", "expiry": "2026-09-11", "quantity": 1, "entry": 14300 }
  ]
})";

class MarketWindowTest : public PositionWindowTest {
protected:
    PositionWindow& book() {
        const QString path = file(QStringLiteral("book.json"));
        writeFile(path, kBook);
        return shown(path);
    }

    // The same book valued by the binomial tree.
    PositionWindow& treeBook() {
        const QString path = file(QStringLiteral("tree-book.json"));
        QByteArray bytes(kBook);
        bytes.replace(R"("model": "black")", R"("model": "binomial")");
        writeFile(path, bytes);
        PositionWindow& window = shown(path);
        window.finishSummary();
        EXPECT_EQ(window.document().position().model, PricingModel::binomial);
        return window;
    }

    // The event loop run until `done`, the longest stretch the window's thread went without
    // taking a turn of it in `longest` (ms). A tree's solve of the example chain takes seconds.
    static bool waitNoting(const std::function<bool()>& done, double& longest) {
        QElapsedTimer sinceLast;
        sinceLast.start();
        return test::waitUntil(
            [&] {
                longest = std::max(longest, static_cast<double>(sinceLast.nsecsElapsed()) * 1e-6);
                sinceLast.restart();
                return done();
            },
            120000);
    }

    static void writeFile(const QString& path, const QByteArray& bytes) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }

    static QByteArray bytesOf(const QString& path) {
        QFile in(path);
        EXPECT_TRUE(in.open(QIODevice::ReadOnly)) << path.toStdString();
        return in.readAll();
    }

    // The file dialog of Импорт рынка... answered with `path`.
    void importFromMenu(PositionWindow& window, const QString& path) {
        expectModal([path](QDialog& dialog) {
            auto* chooser = qobject_cast<QFileDialog*>(&dialog);
            ASSERT_NE(chooser, nullptr) << "not a file dialog";
            EXPECT_EQ(chooser->objectName(), QStringLiteral("importDialog"));
            chooser->selectFile(path);
            dialog.accept();
        });
        window.actions().importMarket->trigger();
        window.refreshNow();
    }

    // The file dropped on the window, as a file manager drops one.
    static void drop(PositionWindow& window, const QString& path) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        const QPoint at = window.rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &enter);
        ASSERT_TRUE(enter.isAccepted()) << "a chain file is taken";
        QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &dropped);
        window.refreshNow();
    }

    // The chain as the reader gives it, to compare with what the window shows.
    static Chain chainOf(const QString& path, const Position& position) {
        const QByteArray bytes = bytesOf(path);
        ChainReadOptions options;
        options.terms = valuationTerms(position);
        return *readChain(
                    std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                    options)
                    .chain;
    }

    static QString cellText(PositionWindow& window, int row, LegColumn column) {
        return window.legsModel().index(row, static_cast<int>(column)).data().toString();
    }
};

TEST_F(MarketWindowTest, AnImportReMarksTheMarketAsOneUndoStepAndSaysWhatItRead) {
    PositionWindow& window = book();
    const Position before = window.document().position();
    MarketPanel& market = window.marketPanel();
    importFromMenu(window, example(QStringLiteral("chain-quarterly.csv")));
    EXPECT_EQ(window.statusText(),
              QStringLiteral("Рынок из «chain-quarterly.csv»: экспираций 5, страйков 145, строк "
                             "290, пропущено 0"));
    EXPECT_FALSE(window.imports().skippedButton().isVisible()) << "nothing was left out";

    const Position& after = window.document().position();
    ASSERT_EQ(after.market.expiries.size(), 5u);
    const double futures[] = {14210, 14250, 14300, 14350, 14400};  // the file's column
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(after.market.expiries[i].futuresPrice, futures[i]) << i;
        EXPECT_TRUE(after.market.expiries[i].smile.has_value()) << i;
    }
    // The legs and their entries are the book's; only the market moved, in one step.
    ASSERT_EQ(after.legs.size(), before.legs.size());
    for (std::size_t i = 0; i < after.legs.size(); ++i) {
        EXPECT_EQ(after.legs[i].strike, before.legs[i].strike) << i;
        EXPECT_EQ(after.legs[i].quantity, before.legs[i].quantity) << i;
        EXPECT_EQ(after.legs[i].entry, before.legs[i].entry) << i;
        EXPECT_TRUE(sameDate(after.legs[i].expiry, before.legs[i].expiry)) << i;
    }
    QUndoStack& stack = window.document().undoStack();
    ASSERT_EQ(stack.count(), 1);
    EXPECT_EQ(stack.undoText(), QStringLiteral("импорт рынка"));

    // A leg without its own volatility shows its expiry's smile at its strike, greyed.
    const ExpiryMarket& june = after.market.expiries[1];
    const QModelIndex volatility =
        window.legsModel().index(0, static_cast<int>(LegColumn::volatility));
    EXPECT_EQ(volatility.data().toString(),
              fixedNumber(june.smile->volatilityAt(14500, june.futuresPrice) * 100, 2));
    EXPECT_NE(volatility.data().toString(), volatilityNumber(june.volatility)) << "off the money";
    EXPECT_EQ(market.volatilityEdit(1).text(), fixedNumber(june.volatility * 100, 2))
        << "the volatility at the money solved, to two decimals";
    EXPECT_EQ(volatility.data(Qt::ForegroundRole).value<QBrush>().color(),
              QGuiApplication::palette().color(QPalette::Disabled, QPalette::Text));

    window.actions().undo->trigger();
    window.refreshNow();
    EXPECT_EQ(window.document().position().market.expiries.size(), 3u);
    EXPECT_EQ(window.document().position().market.expiries[1].futuresPrice, 14200.0);
    EXPECT_FALSE(window.document().previousMarket().has_value());
    EXPECT_TRUE(window.legsTable().isColumnHidden(static_cast<int>(LegColumn::dayChange)));
    window.actions().redo->trigger();
    EXPECT_EQ(window.document().position().market.expiries[1].futuresPrice, 14250.0);
}

// The smile tab shows the last import's points once it is shown (from the figures the chain tab
// shares, solved only then), and a new import's at once while it is shown.
TEST_F(MarketWindowTest, TheSmileTabShowsTheImportsPointsWhenShown) {
    PositionWindow& window = book();
    importFromMenu(window, example(QStringLiteral("chain-quarterly.csv")));
    SmileTab& smile = window.smileTab();
    EXPECT_EQ(smile.chainPoints(1), nullptr) << "nothing solved while the tab is hidden";
    window.actions().focusSmile->trigger();
    ASSERT_EQ(window.tabs().currentWidget(), &smile);
    const SmileViewExpiry* june = smile.chainPoints(1);
    ASSERT_NE(june, nullptr);
    EXPECT_EQ(june->points.size(), 29u) << "a point per strike of the file";
    EXPECT_EQ(june->futuresPrice, 14250.0);

    // The next day's file read while the tab is shown: its prices at once.
    drop(window, example(QStringLiteral("chain-quarterly-next-day.csv")));
    june = smile.chainPoints(1);
    ASSERT_NE(june, nullptr);
    EXPECT_DOUBLE_EQ(june->futuresPrice,
                     window.marketImport().last()->chain().expiries[1].futuresPrice);
    EXPECT_NE(june->futuresPrice, 14250.0);
}

// The day after: "now" moved a day, the next day's file dropped on the window. Each leg's change
// since the market before shows beside it, the position's in the summary; a future's is its
// quantity times the move of its futures price times the multiplier.
TEST_F(MarketWindowTest, TheNextDaysFileReMarksTheBookWithEachLegsChange) {
    PositionWindow& window = book();
    // The legs' copy holds the columns the table shows: the day's change once there is one.
    const auto copiedHeader = [&window] {
        window.activateWindow();
        window.legsTable().setFocus();
        QApplication::clipboard()->clear();
        window.actions().copy->trigger();
        return QApplication::clipboard()->text().section(u'\n', 0, 0);
    };
    EXPECT_FALSE(copiedHeader().contains(QStringLiteral("За день")));
    drop(window, example(QStringLiteral("chain-quarterly.csv")));
    ASSERT_EQ(window.document().position().market.expiries.size(), 5u);
    MarketPanel& market = window.marketPanel();
    market.nowEdit().setDateTime(QDateTime(QDate(2026, 3, 3), QTime(10, 0)));
    Q_EMIT market.nowEdit().editingFinished();
    drop(window, example(QStringLiteral("chain-quarterly-next-day.csv")));
    window.finishSummary();

    EXPECT_FALSE(window.legsTable().isColumnHidden(static_cast<int>(LegColumn::dayChange)));
    EXPECT_EQ(window.document().position().market.expiries[2].futuresPrice, 14371.5);
    EXPECT_EQ(cellText(window, 2, LegColumn::dayChange),
              fixedNumber(1 * (14371.5 - 14300.0) * 10, 2));
    // The call gains with the price (about half its move, the delta of a call near the money),
    // the sold put too; a day of time costs them little beside it.
    const double juneMove = (14321.25 - 14250.0) * 10;
    const double call = readTypedNumber(cellText(window, 0, LegColumn::dayChange)).value();
    const double put = readTypedNumber(cellText(window, 1, LegColumn::dayChange)).value();
    EXPECT_GT(call, 2 * 0.3 * juneMove);
    EXPECT_LT(call, 2 * 0.6 * juneMove);
    EXPECT_GT(put, 0.1 * juneMove);
    EXPECT_LT(put, 0.5 * juneMove);
    const std::optional<double> total = window.legsModel().total(LegColumn::dayChange);
    ASSERT_TRUE(total.has_value());
    EXPECT_NEAR(*total, call + put + 715.0, 0.02);
    EXPECT_TRUE(copiedHeader().endsWith(QStringLiteral("\tЗа день, д.е.")));
    EXPECT_TRUE(window.summary().showsDayChange());
    EXPECT_EQ(window.summary().dayChangeText(), moneyText(*total));

    // Undone, the day's change is counted from the market before the first import again.
    window.actions().undo->trigger();
    window.refreshNow();
    EXPECT_EQ(cellText(window, 2, LegColumn::dayChange), fixedNumber((14300.0 - 14200.0) * 10, 2));
}

// F5 reads the last file again, as the exchange rewrites it during the day.
TEST_F(MarketWindowTest, F5ReadsTheLastChainAgain) {
    PositionWindow& window = book();
    window.actions().reloadMarket->trigger();
    EXPECT_EQ(window.statusText(),
              QStringLiteral("Рынок ещё не импортирован: Файл → Импорт рынка..."));
    EXPECT_EQ(window.actions().reloadMarket->shortcut(), QKeySequence(Qt::Key_F5));

    const QString path = file(QStringLiteral("today.csv"));
    writeFile(path, bytesOf(example(QStringLiteral("chain-quarterly.csv"))));
    window.imports().importPath(path);
    writeFile(path, bytesOf(example(QStringLiteral("chain-quarterly-next-day.csv"))));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_F5);
    window.refreshNow();
    EXPECT_EQ(window.document().position().market.expiries[0].futuresPrice, 14281.05);
    EXPECT_EQ(window.document().undoStack().count(), 2);
}

// A header of names no exchange's file uses: the columns are mapped once in the dialog, and the
// next file with that header is read by the same mapping without asking.
TEST_F(MarketWindowTest, AnUnknownHeaderIsMappedOnceAndRemembered) {
    PositionWindow& window = book();
    QByteArray bytes = bytesOf(example(QStringLiteral("chain-quarterly.csv")));
    const qsizetype end = bytes.indexOf('\n');
    bytes.replace(
        0, end, "Срок,Вид,Цена исполнения,Итог,Лучшая покупка,Лучшая продажа,База,Сделки,Позиции");
    const QString path = file(QStringLiteral("renamed.csv"));
    writeFile(path, bytes);

    const struct {
        const char* key;
        const char* name;
    } mapped[] = {{"expiry", "Срок"},     {"type", "Вид"},           {"strike", "Цена исполнения"},
                  {"settlement", "Итог"}, {"bid", "Лучшая покупка"}, {"ask", "Лучшая продажа"},
                  {"futures", "База"},    {"volume", "Сделки"},      {"oi", "Позиции"}};
    expectModal([&](QDialog& dialog) {
        EXPECT_EQ(dialog.objectName(), QStringLiteral("columnMappingDialog"));
        for (const auto& m : mapped) {
            auto* list = dialog.findChild<QComboBox*>(QStringLiteral("map_") + m.key);
            ASSERT_NE(list, nullptr) << m.key;
            list->setCurrentText(QString::fromUtf8(m.name));
        }
        dialog.accept();
    });
    ASSERT_TRUE(window.imports().importPath(path));
    EXPECT_TRUE(window.statusText().startsWith(
        QStringLiteral("Рынок из «renamed.csv»: экспираций 5, страйков 145")));

    const QString again = file(QStringLiteral("renamed-again.csv"));
    writeFile(again, bytes);
    ASSERT_TRUE(window.imports().importPath(again)) << "no dialog: the mapping was kept";
    EXPECT_EQ(window.document().undoStack().count(), 2);

    // Cancelled, nothing changes.
    QByteArray other = bytes;
    other.replace(0, 4, "Дата");
    const QString third = file(QStringLiteral("other.csv"));
    writeFile(third, other);
    expectModal([](QDialog& dialog) { dialog.reject(); });
    EXPECT_FALSE(window.imports().importPath(third));
    EXPECT_EQ(window.statusText(), QStringLiteral("Импорт рынка из «other.csv» отменён"));
    EXPECT_EQ(window.document().undoStack().count(), 2);
}

// Rows the reader left out: their count on the status line, and the lines with their reasons one
// click on its button away.
TEST_F(MarketWindowTest, TheSkippedRowsAreAClickAway) {
    PositionWindow& window = book();
    QByteArray bytes = bytesOf(example(QStringLiteral("chain-quarterly.csv")));
    bytes +=
        "2026-06-12,X,14000,500,,,14250,1,1\n"   // line 292: no such type
        "2026-06-12,C,abc,500,,,14250,1,1\n"     // line 293: no number
        "2025-12-19,C,14000,500,,,14250,1,1\n";  // line 294: expired
    const QString path = file(QStringLiteral("damaged.csv"));
    writeFile(path, bytes);
    ASSERT_TRUE(window.imports().importPath(path));
    EXPECT_EQ(window.statusText(),
              QStringLiteral("Рынок из «damaged.csv»: экспираций 5, страйков 145, строк 293, "
                             "пропущено 3"));
    QToolButton& skipped = window.imports().skippedButton();
    ASSERT_TRUE(skipped.isVisible());
    EXPECT_EQ(skipped.text(), QStringLiteral("Пропущенные строки: 3…"));
    QTest::mouseClick(&skipped, Qt::LeftButton);
    auto* dialog = window.findChild<QDialog*>(QStringLiteral("skippedRowsDialog"));
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    auto* table = dialog->findChild<QTableWidget*>(QStringLiteral("skippedTable"));
    QStringList lines;
    for (int row = 0; row < table->rowCount(); ++row) {
        lines << table->item(row, 0)->text();
        if (table->item(row, 0)->text() != QStringLiteral("—")) {
            EXPECT_TRUE(table->item(row, 1)->text().contains(QStringLiteral("пропущена")))
                << table->item(row, 1)->text().toStdString();
        }
    }
    for (const char* line : {"292", "293", "294"}) {
        EXPECT_TRUE(lines.contains(QString::fromLatin1(line))) << line;
    }
    test::saveScreenshot(*dialog, QStringLiteral("position-import-skipped.png"));
}

// The chain's tab at June: its money row at the strike nearest the futures price; a double click
// on an ask buys one at that price, on a bid sells one, with Ctrl ten; Enter buys at the ask of
// the current cell's side, Shift+Enter sells at its bid. Each is one undo step.
TEST_F(MarketWindowTest, LegsArePickedFromTheChainByDoubleClickAndByKeys) {
    PositionWindow& window = book();
    window.imports().importPath(example(QStringLiteral("chain-quarterly.csv")));
    window.actions().focusChain->trigger();
    ChainTab& chain = window.chainTab();
    ASSERT_EQ(window.tabs().currentWidget(), &chain);
    chain.expiryList().setCurrentIndex(1);
    EXPECT_EQ(chain.expiryList().currentText(), QStringLiteral("12.06.2026"));
    const ChainModel& model = chain.model();
    ASSERT_GE(model.moneyRow(), 0);
    EXPECT_EQ(model.strike(model.moneyRow()), 14250.0);
    EXPECT_TRUE(model.index(model.moneyRow(), 0).data(Qt::BackgroundRole).isValid());
    EXPECT_FALSE(model.index(model.moneyRow() + 1, 0).data(Qt::BackgroundRole).isValid());
    // The quotes' figures, solved once the tab is shown: the call at the money about half a
    // future's delta, its volatility that of the smile's point.
    const double delta =
        readTypedNumber(
            model.index(model.moneyRow(), chainColumn(ChainSide::call, QuoteField::delta))
                .data()
                .toString())
            .value();
    EXPECT_GT(delta, 0.45);
    EXPECT_LT(delta, 0.6);
    EXPECT_TRUE(
        readTypedNumber(
            model.index(model.moneyRow(), chainColumn(ChainSide::put, QuoteField::volatility))
                .data()
                .toString())
            .has_value());

    const Chain file =
        chainOf(example(QStringLiteral("chain-quarterly.csv")), window.document().position());
    const ChainExpiry& june = file.expiries[1];
    const auto quoteAt = [&](double strike, bool isCall) {
        for (const ChainQuote& q : june.quotes) {
            if (q.strike == strike && q.isCall == isCall)
                return q;
        }
        ADD_FAILURE() << strike;
        return ChainQuote{};
    };
    const int row = model.moneyRow() + 2;  // the 14750 strike
    ASSERT_EQ(model.strike(row), 14750.0);
    QTableView& view = chain.view();
    const auto click = [&](ChainSide side, QuoteField field, Qt::KeyboardModifiers keys) {
        const QModelIndex cell = model.index(row, chainColumn(side, field));
        view.scrollTo(cell);
        const QPoint at = view.visualRect(cell).center();
        QTest::mouseDClick(view.viewport(), Qt::LeftButton, keys, at);
        window.refreshNow();
    };
    const struct {
        const char* what;
        std::function<void()> act;
        LegKind kind;
        std::int32_t quantity;
        double entry;
    } orders[] = {
        {"double click, call ask", [&] { click(ChainSide::call, QuoteField::ask, {}); },
         LegKind::call, 1, *quoteAt(14750, true).ask},
        {"double click, put bid", [&] { click(ChainSide::put, QuoteField::bid, {}); }, LegKind::put,
         -1, *quoteAt(14750, false).bid},
        {"Ctrl + double click, put ask",
         [&] { click(ChainSide::put, QuoteField::ask, Qt::ControlModifier); }, LegKind::put, 10,
         *quoteAt(14750, false).ask},
        {"Enter on the call's delta",
         [&] {
             view.setCurrentIndex(
                 model.index(row, chainColumn(ChainSide::call, QuoteField::delta)));
             QTest::keyClick(&view, Qt::Key_Return);
         },
         LegKind::call, 1, *quoteAt(14750, true).ask},
        {"Shift+Enter on the put's volatility",
         [&] {
             view.setCurrentIndex(
                 model.index(row, chainColumn(ChainSide::put, QuoteField::volatility)));
             QTest::keyClick(&view, Qt::Key_Enter, Qt::ShiftModifier);
         },
         LegKind::put, -1, *quoteAt(14750, false).bid},
    };
    std::size_t legs = window.document().position().legs.size();
    int steps = window.document().undoStack().count();
    for (const auto& order : orders) {
        order.act();
        const Position& p = window.document().position();
        ASSERT_EQ(p.legs.size(), legs + 1) << order.what;
        const PositionLeg& leg = p.legs.back();
        EXPECT_EQ(leg.kind, order.kind) << order.what;
        EXPECT_EQ(leg.strike, 14750.0) << order.what;
        EXPECT_EQ(leg.quantity, order.quantity) << order.what;
        EXPECT_EQ(leg.entry, std::optional<double>(order.entry)) << order.what;
        EXPECT_TRUE(sameDate(leg.expiry, june.date)) << order.what;
        EXPECT_FALSE(leg.volatility.has_value()) << order.what;
        EXPECT_EQ(window.document().undoStack().count(), steps + 1) << order.what;
        ++legs;
        ++steps;
    }
    EXPECT_EQ(window.statusText(), QStringLiteral("Продано 1: пут 14750 12.06.2026 по ") +
                                       fixedNumber(*quoteAt(14750, false).bid, 2));
    window.actions().undo->trigger();
    EXPECT_EQ(window.document().position().legs.size(), legs - 1);

    // A strike or a cell that is no price trades nothing.
    click(ChainSide::call, QuoteField::settlement, {});
    EXPECT_EQ(window.document().position().legs.size(), legs - 1);
}

// The Рынок dock per expiry: where the futures price came from, the smile's volatility at the
// money, the fit with its error; its choices re-fit the last chain's smiles and set the sticky
// rule, each one undo step.
TEST_F(MarketWindowTest, TheMarketDockShowsEachExpirysChainAndItsChoices) {
    PositionWindow& window = book();
    MarketPanel& market = window.marketPanel();
    // The Russian exchange's file has no futures column: its prices come from put-call parity.
    ASSERT_TRUE(window.imports().importPath(example(QStringLiteral("chain-ru.csv"))));
    EXPECT_EQ(market.expiryCount(), 2);
    EXPECT_EQ(market.sourceLabel(0).text(), QStringLiteral("паритет"));
    EXPECT_TRUE(market.sourceLabel(0).toolTip().contains(QStringLiteral("14000, 14250")))
        << market.sourceLabel(0).toolTip().toStdString();
    ASSERT_TRUE(window.imports().importPath(example(QStringLiteral("chain-quarterly.csv"))));
    const ExpiryMarket& june = window.document().position().market.expiries[1];
    EXPECT_EQ(market.sourceLabel(1).text(), QStringLiteral("файл"));
    EXPECT_EQ(market.moneyLabel(1).text(),
              fixedNumber(june.smile->volatilityAt(june.futuresPrice, june.futuresPrice) * 100, 1));
    const MarketFromChain& made = window.marketImport().last()->market;
    EXPECT_EQ(market.smileLabel(1).text(),
              QStringLiteral("SVI ±") + fixedNumber(made.expiries[1].smile->rmsError, 2));
    // A price typed over the chain's is no longer the file's.
    market.priceEdit(1).setText(QStringLiteral("14260"));
    Q_EMIT market.priceEdit(1).editingFinished();
    EXPECT_EQ(market.sourceLabel(1).text(), QString());

    const int steps = window.document().undoStack().count();
    const std::size_t counted = window.document().previousMarket()->expiries.size();
    ASSERT_EQ(counted, 2u) << "the day's change counts from the Russian file's market";
    market.fitList().setCurrentIndex(1);
    Q_EMIT market.fitList().activated(1);
    EXPECT_EQ(window.document().position().market.expiries[0].smile->kind(), SmileKind::points);
    EXPECT_EQ(window.document().undoStack().count(), steps + 1);
    EXPECT_EQ(window.document().undoStack().undoText(), QStringLiteral("улыбки по точкам"));
    EXPECT_EQ(window.document().previousMarket()->expiries.size(), counted)
        << "a new fit keeps the market the day's change is counted from";

    market.stickyList().setCurrentIndex(1);
    Q_EMIT market.stickyList().activated(1);
    EXPECT_EQ(window.document().position().sticky, StickyRule::moneyness);
    window.actions().undo->trigger();
    EXPECT_EQ(window.document().position().sticky, StickyRule::strike);
}

// Under the tree the import returns at once: the status line says the chain is being solved and
// the position stays as it was; then the market comes as the one undo step, the same bits as the
// market the core makes of that chain for that position. The window's thread is never busy long.
TEST_F(MarketWindowTest, UnderTheTreeAnImportIsSolvedOffTheWindowsThread) {
    PositionWindow& window = treeBook();
    const Position before = window.document().position();
    const QString path = example(QStringLiteral("chain-quarterly.csv"));
    expectModal([path](QDialog& dialog) {
        qobject_cast<QFileDialog*>(&dialog)->selectFile(path);
        dialog.accept();
    });
    QElapsedTimer importing;
    importing.start();
    window.actions().importMarket->trigger();
    double longest = static_cast<double>(importing.elapsed());
    ASSERT_TRUE(window.imports().solving());
    EXPECT_EQ(window.statusText(), QStringLiteral("Рынок из «chain-quarterly.csv»: считается…"));
    EXPECT_EQ(window.document().undoStack().count(), 0);
    EXPECT_EQ(window.document().position().market.expiries.size(), 3u);

    ASSERT_TRUE(waitNoting([&] { return !window.computing(); }, longest));
    EXPECT_LT(longest, 250.0) << "ms of the window's thread without a turn of its event loop";
    EXPECT_EQ(window.statusText(),
              QStringLiteral("Рынок из «chain-quarterly.csv»: экспираций 5, страйков 145, строк "
                             "290, пропущено 0"));
    QUndoStack& stack = window.document().undoStack();
    ASSERT_EQ(stack.count(), 1);
    EXPECT_EQ(stack.undoText(), QStringLiteral("импорт рынка"));
    ChainReadOptions read;
    read.terms = valuationTerms(before);
    const QByteArray bytes = bytesOf(path);
    const MarketFromChain made = marketFromChain(
        readChain(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                  read),
        before, MarketFromChainOptions{});
    ASSERT_TRUE(made.market.has_value());
    test::expectSamePosition(window.document().position(),
                             *checked(withMarket(before, *made.market)).position);
}

// An edit of the position while its chain is being solved (here the rate, which the parity's
// futures prices and every implied volatility take) solves it again: the market that comes is
// the edited position's, after the edit in the undo stack.
TEST_F(MarketWindowTest, UnderTheTreeAnEditWhileSolvingSolvesForTheEditedPosition) {
    PositionWindow& window = treeBook();
    const QString path = example(QStringLiteral("chain-ru.csv"));
    window.imports().importPath(path);
    ASSERT_TRUE(window.imports().solving());
    Position edited = window.document().position();
    edited.market.rate = 0.08;
    window.document().edit(edited, QStringLiteral("ставка"));
    window.finishSummary();
    QUndoStack& stack = window.document().undoStack();
    ASSERT_EQ(stack.count(), 2);
    EXPECT_EQ(stack.undoText(), QStringLiteral("импорт рынка"));
    const QByteArray bytes = bytesOf(path);
    const MarketFromChain made = marketFromChainText(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), edited,
        MarketFromChainOptions{});
    ASSERT_TRUE(made.market.has_value());
    test::expectSamePosition(window.document().position(),
                             *checked(withMarket(edited, *made.market)).position);
}

// A second chain dropped while the first is being solved supersedes it: only its market comes,
// as one step. Another position opened meanwhile drops the solve, and so does the window closed;
// the window destroyed while a solve runs waits for it without touching what is gone.
TEST_F(MarketWindowTest, UnderTheTreeTheLatestImportWinsAndAnotherPositionDropsIt) {
    PositionWindow& window = treeBook();
    window.imports().importPath(example(QStringLiteral("chain-quarterly.csv")));
    drop(window, example(QStringLiteral("chain-quarterly-next-day.csv")));
    EXPECT_EQ(window.statusText(),
              QStringLiteral("Рынок из «chain-quarterly-next-day.csv»: считается…"));
    window.finishSummary();
    EXPECT_EQ(window.document().undoStack().count(), 1);
    EXPECT_EQ(window.document().position().market.expiries[0].futuresPrice, 14281.05);
    EXPECT_EQ(QFileInfo(window.marketImport().last()->path).fileName(),
              QStringLiteral("chain-quarterly-next-day.csv"));

    window.actions().undo->trigger();  // nothing unsaved: the window closes without asking
    window.imports().importPath(example(QStringLiteral("chain-quarterly.csv")));
    ASSERT_TRUE(window.close());
    EXPECT_FALSE(window.imports().solving()) << "the window closed drops it";
    window.finishSummary();
    EXPECT_EQ(window.document().undoStack().count(), 0);
    EXPECT_TRUE(window.document().path().isEmpty()) << "a new position, not re-marked";

    window.show();
    ASSERT_TRUE(openPositionFile(file(QStringLiteral("tree-book.json"))));
    window.finishSummary();
    window.imports().importPath(example(QStringLiteral("chain-quarterly.csv")));
    ASSERT_TRUE(window.imports().solving());
    destroyPositionWindow();
}

// Under the tree the quotes' figures are solved off the window's thread when a tab first shows
// them: the Цепочка tab shows the quotes under a veil until they come, then their volatilities;
// the Улыбка tab's chart is veiled until the same figures give it the points.
TEST_F(MarketWindowTest, UnderTheTreeTheChainTabsAreVeiledUntilTheirFiguresCome) {
    PositionWindow& window = treeBook();
    window.imports().importPath(example(QStringLiteral("chain-quarterly.csv")));
    window.finishSummary();
    window.actions().focusChain->trigger();
    ChainTab& chain = window.chainTab();
    chain.expiryList().setCurrentIndex(1);
    ASSERT_TRUE(chain.veiled());
    ASSERT_TRUE(window.marketImport().solvingFigures());
    const int money = chain.model().moneyRow();
    ASSERT_GE(money, 0);
    EXPECT_EQ(chain.model().quote(money, ChainSide::call)->strike, 14250.0) << "the quotes show";
    const QImage veiled = chain.view().viewport()->grab().toImage();
    test::saveScreenshot(chain, QStringLiteral("position-chain-tree-veiled.png"));

    double longest = 0.0;
    ASSERT_TRUE(waitNoting([&] { return !chain.veiled(); }, longest));
    EXPECT_LT(longest, 250.0);
    const std::vector<ExpiryFigures>& figures = *window.marketImport().solvedFigures();
    ASSERT_EQ(figures.size(), 5u);
    const std::vector<ExpiryFigures> plain = chainFigures(
        window.marketImport().last()->chain(), window.marketImport().last()->terms, FitKind::svi);
    for (std::size_t e = 0; e < figures.size(); ++e) {
        EXPECT_TRUE(
            test::sameOptional(figures[e].atTheMoneyVolatility, plain[e].atTheMoneyVolatility))
            << e;
        ASSERT_EQ(figures[e].quotes.size(), plain[e].quotes.size()) << e;
        for (std::size_t q = 0; q < figures[e].quotes.size(); ++q) {
            EXPECT_TRUE(test::sameOptional(figures[e].quotes[q].fittedVolatility,
                                           plain[e].quotes[q].fittedVolatility))
                << e << ' ' << q;
            EXPECT_TRUE(test::sameOptional(figures[e].quotes[q].delta, plain[e].quotes[q].delta))
                << e << ' ' << q;
        }
    }
    EXPECT_NE(chain.view().viewport()->grab().toImage(), veiled);

    window.actions().focusSmile->trigger();
    SmileTab& smile = window.smileTab();
    EXPECT_FALSE(smile.solving()) << "the figures are shared";
    ASSERT_NE(smile.chainPoints(1), nullptr);
    EXPECT_EQ(smile.chainPoints(1)->points.size(), 29u);

    drop(window, example(QStringLiteral("chain-quarterly-next-day.csv")));
    window.imports().finish();
    EXPECT_TRUE(smile.solving()) << "the new chain's points are still to come";
    EXPECT_EQ(smile.chainPoints(1), nullptr);
    window.finishSummary();
    EXPECT_FALSE(smile.solving());
    ASSERT_NE(smile.chainPoints(1), nullptr);
    EXPECT_EQ(smile.chainPoints(1)->futuresPrice,
              window.marketImport().last()->chain().expiries[1].futuresPrice);
}

}  // namespace
}  // namespace velmora

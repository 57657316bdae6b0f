/*
 * Shows one expiry of the last imported chain as a table and turns double clicks and Enter in it
 * into trades on the position document. A change of the import refills the expiry list and then
 * shows the chosen expiry; newly solved figures only show the same expiry again. The model points
 * into the import, so showing an expiry while the tab is hidden empties the model instead and sets
 * stale_, and the next show event makes good on it. Mouse and keys both end in trade(), where
 * withOrder() builds a checked copy of the position, and the document is edited only when that
 * succeeds.
 */
#include "gui/position/chain/chain_tab.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "gui/position/chain/market_import.h"
#include "gui/position/document/position_document.h"
#include "gui/position/legs/leg_edit.h"
#include "gui/position/shared/computing_veil.h"
#include "gui/position/shared/position_texts.h"

namespace velmora {
namespace {

// Goes in the brackets after the futures price. Any source but the file's own column is told as
// put-call parity, with the strikes it was worked out from joined by commas.
QString sourceText(const ChainExpiry& expiry) {
    if (expiry.futuresSource == FuturesSource::column) {
        return QCoreApplication::translate("PositionWindow", "из файла");
    }
    QStringList strikes;
    for (const double k : expiry.parityStrikes) {
        strikes << fieldNumber(k);
    }
    return QCoreApplication::translate("PositionWindow", "по паритету колл-пут при ") +
           strikes.join(QStringLiteral(", "));
}

// Over the table while its quotes' figures are solved off the window's thread: the quotes show
// through it, their volatilities and deltas still to come. It covers what it is over.
class FiguresVeil final : public QWidget {
public:
    // A child of the table, so Qt deletes it together with the table. No layout holds it, so it
    // watches the table's events to follow its size.
    explicit FiguresVeil(QWidget& over) : QWidget(&over) {
        setObjectName(QStringLiteral("chainVeil"));
        // Clicks go through to the table, so quotes can be traded while the veil is up.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        over.installEventFilter(this);
        hide();
    }

protected:
    // The table already has its new size when the resize event comes, so rect() is current. The
    // event is only observed, and the table still handles it.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() && event->type() == QEvent::Resize) {
            setGeometry(parentWidget()->rect());
        }
        return QWidget::eventFilter(watched, event);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        paintComputingVeil(painter, rect(), palette());
    }
};

}  // namespace

// Works on a copy and leaves the caller's position alone. It stops at the first obstacle: no price
// on the side asked for, an expiry the position's market lacks, or a position that checked()
// refuses. Each of these fills `problem` and leaves `position` empty, which is how the caller
// tells failure.
OrderOutcome withOrder(const Position& position, const ChainExpiry& expiry, const ChainQuote& quote,
                       const ChainOrder& order) {
    OrderOutcome out;
    const std::optional<double>& price = order.sell ? quote.bid : quote.ask;
    const QString what = (quote.isCall ? QCoreApplication::translate("PositionWindow", "колл ")
                                       : QCoreApplication::translate("PositionWindow", "пут ")) +
                         fieldNumber(quote.strike) + QStringLiteral(" ") + dateText(expiry.date);
    if (!price) {
        out.problem =
            (order.sell ? QCoreApplication::translate("PositionWindow", "Нет бида: не продать ")
                        : QCoreApplication::translate("PositionWindow", "Нет аска: не купить ")) +
            what;
        return out;
    }
    // The chain shown and the position's market are separate data, so a date in the chain need not
    // be in the market.
    if (!expiryIndex(position.market, expiry.date)) {
        out.problem =
            QCoreApplication::translate("PositionWindow", "Экспирации %1 нет в рынке позиции")
                .arg(dateText(expiry.date));
        return out;
    }
    Position next = position;
    PositionLeg leg;
    leg.kind = quote.isCall ? LegKind::call : LegKind::put;
    leg.expiry = expiry.date;
    leg.strike = quote.strike;
    // The order's quantity is above 0 and `sell` gives the direction; the leg carries both in its
    // sign, so selling 10 adds a leg of -10.
    leg.quantity = order.sell ? -order.quantity : order.quantity;
    leg.entry = *price;
    next.legs.push_back(leg);
    const EditOutcome outcome = checked(next);
    if (!outcome.position) {
        out.problem = outcome.problem;
        return out;
    }
    out.position = outcome.position;
    out.done = (order.sell ? QCoreApplication::translate("PositionWindow", "Продано %1: ")
                           : QCoreApplication::translate("PositionWindow", "Куплено %1: "))
                   .arg(order.quantity) +
               what + QCoreApplication::translate("PositionWindow", " по ") +
               fixedNumber(*price, 2);
    return out;
}

// The veil is built on *view_, so view_ has to stay declared before veil_ in the class: members
// are initialised in that order, whatever the order of this list.
ChainTab::ChainTab(PositionDocument& document, MarketImport& imported, QWidget* parent)
    : QWidget(parent),
      document_(document),
      imported_(imported),
      expiries_(new QComboBox(this)),
      about_(new QLabel(this)),
      view_(new QTableView(this)),
      model_(new ChainModel(this)),
      veil_(new FiguresVeil(*view_)) {
    expiries_->setObjectName(QStringLiteral("chainExpiry"));
    about_->setObjectName(QStringLiteral("chainAbout"));
    view_->setObjectName(QStringLiteral("chainView"));
    view_->setModel(model_);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setSelectionBehavior(QAbstractItemView::SelectItems);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->verticalHeader()->hide();
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    view_->setWordWrap(false);
    // An item view gets its mouse events at the viewport and its keys at the view itself, so both
    // are watched.
    view_->viewport()->installEventFilter(this);
    view_->installEventFilter(this);
    auto* top = new QHBoxLayout;
    auto* label = new QLabel(QCoreApplication::translate("PositionWindow", "&Экспирация:"), this);
    label->setBuddy(expiries_);
    top->addWidget(label);
    top->addWidget(expiries_);
    top->addWidget(about_, 1);
    auto* layout = new QVBoxLayout(this);
    // As short as the other tabs allow: the window fits the smallest screens with it.
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    view_->setMinimumHeight(view_->verticalHeader()->defaultSectionSize() * 2);
    layout->addLayout(top);
    layout->addWidget(view_, 1);
    connect(&imported_, &MarketImport::changed, this, &ChainTab::importChanged);
    connect(&imported_, &MarketImport::figuresSolved, this,
            [this] { showExpiry(expiries_->currentIndex()); });
    connect(expiries_, &QComboBox::currentIndexChanged, this, &ChainTab::showExpiry);
    // An import may already be there, so the list is filled without waiting for a signal. The tab
    // is not visible yet, which leaves it stale until its first show event.
    importChanged();
}

// A new reading keeps the expiry chosen when it has it, else the front one.
void ChainTab::importChanged() {
    // Kept as the date's text, since the same index may be another date in the new chain.
    const QString chosen = expiries_->currentText();
    // Clearing and filling the list would otherwise call showExpiry() for passing states of it.
    // The signals are still blocked when the index is set, hence the direct call at the end.
    const QSignalBlocker quiet(expiries_);
    expiries_->clear();
    if (const std::optional<ChainImport>& last = imported_.last()) {
        for (const ChainExpiry& expiry : last->chain().expiries) {
            expiries_->addItem(dateText(expiry.date));
        }
    }
    // findText() gives -1 for a date that is gone, which max() turns into 0, the front expiry. In
    // an empty list the index stays -1.
    expiries_->setCurrentIndex(std::max(0, expiries_->findText(chosen)));
    showExpiry(expiries_->currentIndex());
}

// A hidden tab lets the model go (it points into the import) and solves nothing until shown.
// Under the tree the quotes show alone under a veil until their figures come.
void ChainTab::showExpiry(int expiry) {
    const std::optional<ChainImport>& last = imported_.last();
    stale_ = !isVisible();
    if (stale_) {
        veil_->hide();
        model_->show(std::nullopt, nullptr, -1);
        return;
    }
    // Null until the figures are solved; the model then shows the quotes alone.
    const std::vector<ExpiryFigures>* figures = imported_.solvedFigures();
    model_->show(last, figures, expiry);
    veil_->setGeometry(view_->rect());
    // Only a chain still waiting for its figures is veiled; without an import there is nothing to
    // wait for.
    veil_->setVisible(figures == nullptr && last.has_value());
    veil_->raise();
    const ChainExpiry* shown = model_->expiry();
    if (shown == nullptr) {
        about_->setText(
            QCoreApplication::translate("PositionWindow", "Цепочки нет: Файл → Импорт рынка..."));
        return;
    }
    QString about = QCoreApplication::translate("PositionWindow", "Фьючерс %1 (%2)")
                        .arg(fieldNumber(shown->futuresPrice), sourceText(*shown));
    // The figures are indexed like the chain's expiries. The return above keeps an index of -1,
    // that of an empty list, from reaching this cast.
    if (figures != nullptr && (*figures)[static_cast<std::size_t>(expiry)].atTheMoneyVolatility) {
        const ExpiryFigures& shownFigures = (*figures)[static_cast<std::size_t>(expiry)];
        // The volatility is a fraction: 0.1834 is shown as 18.3%.
        about += QCoreApplication::translate("PositionWindow", ", волатильность у денег %1%")
                     .arg(fixedNumber(*shownFigures.atTheMoneyVolatility * 100.0, 1));
    }
    about_->setText(about);
    if (model_->moneyRow() >= 0) {
        // The strike's column belongs to neither side, so Enter pressed right after this trades
        // nothing and asks for a side instead.
        view_->setCurrentIndex(model_->index(model_->moneyRow(), kStrikeColumn));
        centreMoney();
    }
}

// Scrolls only while the current cell is in the money's row, so a user who has moved to another
// row is not pulled back.
void ChainTab::centreMoney() {
    const QModelIndex current = view_->currentIndex();
    if (current.isValid() && current.row() == model_->moneyRow()) {
        view_->scrollTo(current, QAbstractItemView::PositionAtCenter);
    }
}

// A tab shown for the first time has only now the height that puts the money in the middle.
void ChainTab::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The widget already counts as visible during its show event, so showExpiry() fills the model
    // this time.
    if (stale_) {
        showExpiry(expiries_->currentIndex());
    }
    // Runs once the event loop is back, after the layout has had its turn; with `this` as context
    // it is dropped if the tab is deleted first.
    QTimer::singleShot(0, this, &ChainTab::centreMoney);
}

bool ChainTab::trade(int row, const ChainOrder& order) {
    const ChainQuote* quote = model_->quote(row, order.side);
    if (quote == nullptr || model_->expiry() == nullptr) {
        Q_EMIT status(QCoreApplication::translate("PositionWindow", "Здесь нет опциона"));
        return false;
    }
    // The quote and the expiry are read only here, before the edit. The outcome owns its position
    // and texts, so nothing after the edit depends on the model's pointers.
    const OrderOutcome outcome = withOrder(document_.position(), *model_->expiry(), *quote, order);
    if (!outcome.position) {
        Q_EMIT status(outcome.problem);
        return false;
    }
    document_.edit(*outcome.position,
                   order.sell
                       ? QCoreApplication::translate("PositionWindow", "продажа из цепочки")
                       : QCoreApplication::translate("PositionWindow", "покупка из цепочки"));
    Q_EMIT status(outcome.done);
    return true;
}

// A double click on an ask buys, on a bid sells; elsewhere it does nothing.
void ChainTab::cellActivated(const QModelIndex& index, Qt::KeyboardModifiers modifiers) {
    const std::optional<ChainCell> cell = chainCell(index.column());
    if (!cell || (cell->field != QuoteField::ask && cell->field != QuoteField::bid)) {
        return;
    }
    // The field clicked gives the direction: Ctrl and a double click on a put's bid make {put,
    // sell, 10}.
    trade(index.row(), {cell->side, cell->field == QuoteField::bid,
                        (modifiers & Qt::ControlModifier) ? kLot : 1});
}

bool ChainTab::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The event comes from the viewport, so its position is already in the coordinates
        // indexAt() takes.
        const QModelIndex index = view_->indexAt(mouse->position().toPoint());
        if (index.isValid() && mouse->button() == Qt::LeftButton) {
            cellActivated(index, mouse->modifiers());
            // The table does not see a double click handled here, even one on a cell that trades
            // nothing.
            return true;
        }
    }
    if (watched == view_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            const QModelIndex current = view_->currentIndex();
            const std::optional<ChainCell> cell = chainCell(current.column());
            if (current.isValid() && cell) {
                // Unlike a double click, Enter looks only at the side of the cell, not its field:
                // on a call's delta, Enter buys one call at the ask and Ctrl+Shift+Enter sells 10
                // at the bid.
                const bool sell = (key->modifiers() & Qt::ShiftModifier) != 0;
                trade(current.row(),
                      {cell->side, sell, (key->modifiers() & Qt::ControlModifier) ? kLot : 1});
            } else if (current.isValid()) {
                Q_EMIT status(QCoreApplication::translate(
                    "PositionWindow", "Выберите колл слева или пут справа от страйка"));
            }
            // Enter is consumed whether or not it traded, even without a current cell.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace velmora

#pragma once

#include <optional>

#include <QWidget>

#include "gui/position/chain/chain_model.h"
#include "position/position.h"

class QComboBox;
class QLabel;
class QTableView;

namespace velmora {

class MarketImport;
class PositionDocument;

// A side, a price and a quantity picked from the chain: buying at the ask or selling at the bid.
struct ChainOrder {
    ChainSide side = ChainSide::call;
    bool sell = false;
    std::int32_t quantity = 1;  // contracts, above 0
};

// The leg an order of the chain adds: an option of the expiry on `date` at the row's strike, its
// entry the quote's price (the ask bought, the bid sold), its volatility its expiry's. The
// position with it, checked, or the problem in the user's words.
struct OrderOutcome {
    std::optional<Position> position;
    QString problem;
    QString done;  // "Куплено 1: колл 14250 12.06.2026 по 512.30"
};
OrderOutcome withOrder(const Position& position, const ChainExpiry& expiry, const ChainQuote& quote,
                       const ChainOrder& order);

// "Цепочка": the last imported chain at the chosen expiry, a row per strike, the calls to the
// left and the puts to the right, the row nearest the money marked and scrolled to. A double
// click on an ask buys one at that price, on a bid sells one; Enter buys at the ask of the side
// of the current cell, Shift+Enter sells at its bid. With Ctrl, each trades 10 at once. Each
// trade is one undo step of the document.
class ChainTab final : public QWidget {
    Q_OBJECT

public:
    static constexpr std::int32_t kLot = 10;  // what a trade with Ctrl takes

    ChainTab(PositionDocument& document, MarketImport& imported, QWidget* parent = nullptr);

    QComboBox& expiryList() const { return *expiries_; }
    QTableView& view() const { return *view_; }
    const ChainModel& model() const { return *model_; }
    // Whether the quotes' figures are being solved: the table veiled until they come.
    bool veiled() const { return !veil_->isHidden(); }
    // Trades the side of `row` as `order` says; false (and status() says why) when it cannot.
    bool trade(int row, const ChainOrder& order);

Q_SIGNALS:
    void status(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void importChanged();
    void showExpiry(int expiry);
    // The row at the money in the middle of the table, while the current cell is on it.
    void centreMoney();
    void cellActivated(const QModelIndex& index, Qt::KeyboardModifiers modifiers);

    PositionDocument& document_;
    MarketImport& imported_;
    bool stale_ = false;  // an import came while the tab was hidden: shown when it is
    QComboBox* expiries_;
    QLabel* about_;
    QTableView* view_;
    ChainModel* model_;
    QWidget* veil_;
};

}  // namespace velmora

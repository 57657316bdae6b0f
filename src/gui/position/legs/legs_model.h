#pragma once

#include <optional>
#include <vector>

#include <QAbstractTableModel>

#include "gui/position/legs/leg_edit.h"
#include "gui/position/shared/position_figures.h"
#include "position/day_change.h"

namespace velmora {

class PositionDocument;

// The legs of the document's position as a table: the leg's own fields, which edit through the
// document's undo stack, and the figures the window computes beside them. A value that cannot be
// used is refused: the cell keeps its last good value, is marked, and refused() says why, until
// the position changes (an edit taken, a leg removed, an undo, another position). A volatility,
// typed in percent, far from the usual ones waits for the user's word (unusualPercent).
class LegsModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    // The role of a typed value the user was asked about and took.
    static constexpr int kTakenRole = Qt::UserRole + 1;

    explicit LegsModel(PositionDocument& document, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // The figures of the legs, in leg order (empty while there are none).
    void setFigures(std::vector<LegFigures> figures);

    // The cell that was last refused, if any.
    std::optional<QModelIndex> refusedCell() const;

    // The text the cell's next editor starts with, as typed: a value to correct.
    void keepTyped(int row, int column, const QString& text);
    // The position's total of a computed column: the legs' profits, or the legs' shares of a greek
    // (each already what the leg adds to the position's); none for a column without a total, and
    // while the figures of the present position are not there.
    std::optional<double> total(LegColumn column) const;
    // The total as the column writes its figures; empty for none.
    QString totalText(LegColumn column) const;
    // Whether the market was re-marked, so that the legs have a change in value since the market
    // before ("За день").
    bool hasDayChange() const { return hasDayChange_; }
    const DayChange& dayChange() const { return dayChange_; }

Q_SIGNALS:
    // The figures, and with them the totals, are new (or gone).
    void figuresChanged();

    // A typed value was refused (`message`), or an edit was taken (empty message).
    void refused(const QString& message);
    // A typed percent far from the usual ones was not taken yet: set it again with kTakenRole
    // to take it, or keepTyped() to correct it.
    void unusualPercent(int row, int column, const QString& typed);

private:
    void positionChanged();
    QVariant displayText(int row, LegColumn column) const;
    QVariant figureText(int row, LegColumn column) const;
    // The figure of a computed column for one leg, as a number.
    std::optional<double> figure(const LegFigures& f, LegColumn column) const;
    QString figureText(double value, LegColumn column, LegKind kind) const;
    bool isDefaulted(int row, LegColumn column) const;
    // What a leg without its own volatility takes: its expiry's smile at its strike, else the
    // expiry's volatility.
    double expiryVolatility(const PositionLeg& leg) const;
    void markRefused(int row, int column, const QString& message);

    PositionDocument& document_;
    std::vector<LegFigures> figures_;
    DayChange dayChange_;
    bool hasDayChange_ = false;
    int refusedRow_ = -1;
    int refusedColumn_ = -1;
    int typedRow_ = -1;
    int typedColumn_ = -1;
    QString typed_;
    int rows_ = 0;
};

}  // namespace velmora

/*
 * Presents the legs of the document's position as table cells and turns typed text back into edits
 * of that position. The document holds the legs; the model itself keeps a row count, the figures
 * handed to setFigures(), the day change, the refused cell and a kept text. An edit enters at
 * setData(), goes through editLeg() and ends in the document's edit(), while positionChanged()
 * brings each new position back into the table. Figures belong to one position, so they are
 * dropped on its change and setFigures() must follow before the computed columns and their totals
 * fill again.
 */
#include "gui/position/legs/legs_model.h"

#include <QBrush>
#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QPalette>

#include "gui/position/document/position_document.h"
#include "gui/position/shared/percent_question.h"
#include "gui/position/shared/position_texts.h"

namespace velmora {
namespace {

const QColor kRefusedCell(255, 214, 214);

// The order of LegColumn is the order of the table's columns, so the cast holds for columns 0 to
// 13: column 4 is the entry.
LegColumn columnOf(const QModelIndex& index) {
    return static_cast<LegColumn>(index.column());
}

}  // namespace

// The document is held by reference and read on nearly every call, so it must outlive the model.
LegsModel::LegsModel(PositionDocument& document, QObject* parent)
    : QAbstractTableModel(parent), document_(document) {
    // The leg count is copied so that rowCount() changes between beginResetModel() and
    // endResetModel(), where views expect it, and not at the moment the document changes.
    rows_ = static_cast<int>(document_.position().legs.size());
    connect(&document_, &PositionDocument::positionChanged, this, &LegsModel::positionChanged);
}

// The rows change by whole positions (an edit, an undo): the table is read again, keeping the
// view's current cell where the row count stays. The figures belonged to the position before:
// they are gone until the window gives the new ones. A refused cell's mark and message go with
// any change of the position: the cell typed again, its leg removed, an undo, another position.
void LegsModel::positionChanged() {
    keepTyped(-1, -1, QString());  // a text kept to correct belongs to the position it was typed in
    const int rows = static_cast<int>(document_.position().legs.size());
    figures_.clear();
    // The change since the market before the last re-mark depends on the position alone.
    const std::optional<Market>& previous = document_.previousMarket();
    hasDayChange_ = previous.has_value();
    // Qualified because the member dayChange() hides the free function of the same name.
    dayChange_ = previous ? velmora::dayChange(document_.position(), *previous) : DayChange{};
    // Whoever reads the totals on this signal finds none for the profit and the greeks, since
    // figures_ is empty, but already the new day change.
    Q_EMIT figuresChanged();
    // The mark is dropped without a repaint of its own: the reset or the dataChanged() below
    // covers its cell.
    if (refusedRow_ >= 0) {
        refusedRow_ = -1;
        refusedColumn_ = -1;
        Q_EMIT refused(QString());
    }
    // A reset makes views forget their current cell, so it is kept for a changed row count; an
    // edit of a field takes the lighter path below.
    if (rows != rows_) {
        beginResetModel();
        rows_ = rows;
        endResetModel();
        return;
    }
    // With no rows there is no valid cell to name in dataChanged().
    if (rows_ > 0) {
        Q_EMIT dataChanged(index(0, 0), index(rows_ - 1, kLegColumnCount - 1));
    }
}

int LegsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int LegsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kLegColumnCount;
}

// The figures are matched to the legs by position in the vector. The repaint starts at the entry
// because a leg without its own entry shows the one from its figures; the four columns before it
// do not depend on them.
void LegsModel::setFigures(std::vector<LegFigures> figures) {
    figures_ = std::move(figures);
    if (rows_ > 0) {
        Q_EMIT dataChanged(index(0, static_cast<int>(LegColumn::entry)),
                           index(rows_ - 1, kLegColumnCount - 1));
    }
    Q_EMIT figuresChanged();
}

// None both when nothing is marked (row -1) and when the marked row lies past the last one.
std::optional<QModelIndex> LegsModel::refusedCell() const {
    if (refusedRow_ < 0 || refusedRow_ >= rows_) {
        return std::nullopt;
    }
    return index(refusedRow_, refusedColumn_);
}

// An expiry the market does not list falls back on the market's overall volatility. A smile is
// read at the leg's strike against that expiry's own futures price.
double LegsModel::expiryVolatility(const PositionLeg& leg) const {
    const Market& market = document_.position().market;
    const std::optional<std::size_t> e = expiryIndex(market, leg.expiry);
    if (!e) {
        return market.volatility;
    }
    const ExpiryMarket& expiry = market.expiries[*e];
    return expiry.smile ? expiry.smile->volatilityAt(leg.strike, expiry.futuresPrice)
                        : expiry.volatility;
}

// True for a cell that shows what the market gives in place of a value of the leg's own; data()
// greys such text. A future's volatility is left out because its cell is blank.
bool LegsModel::isDefaulted(int row, LegColumn column) const {
    const PositionLeg& leg = document_.position().legs[static_cast<std::size_t>(row)];
    return (column == LegColumn::entry && !leg.entry) ||
           (column == LegColumn::volatility && !leg.volatility && leg.kind != LegKind::future);
}

QVariant LegsModel::displayText(int row, LegColumn column) const {
    const PositionLeg& leg = document_.position().legs[static_cast<std::size_t>(row)];
    // Null until setFigures() has run for this position, so a leg without its own entry shows a
    // blank entry in the meantime.
    const LegFigures* f = static_cast<std::size_t>(row) < figures_.size()
                              ? &figures_[static_cast<std::size_t>(row)]
                              : nullptr;
    switch (column) {
        case LegColumn::expiry: return dateText(leg.expiry);
        case LegColumn::kind: return kindText(leg.kind);
        case LegColumn::strike:
            return leg.kind == LegKind::future ? QString() : fieldNumber(leg.strike);
        case LegColumn::quantity: return QString::number(leg.quantity);
        case LegColumn::entry:
            return leg.entry ? fieldNumber(*leg.entry) : f ? fixedNumber(f->entry, 2) : QString();
        case LegColumn::volatility:
            // A future's volatility is blanked whatever the leg stores, as its strike is above.
            if (leg.kind == LegKind::future) {
                return QString();
            }
            return leg.volatility ? percentNumber(*leg.volatility)
                                  : volatilityNumber(expiryVolatility(leg));
        default: return figureText(row, column);
    }
}

QVariant LegsModel::figureText(int row, LegColumn column) const {
    if (column == LegColumn::dayChange) {
        if (!hasDayChange_ || static_cast<std::size_t>(row) >= dayChange_.legs.size()) {
            return QString();
        }
        const std::optional<double>& change = dayChange_.legs[static_cast<std::size_t>(row)];
        // A dash says the change was computed but this leg has none; the blank above says there is
        // nothing to compare with at all.
        return change ? fixedNumber(*change, 2) : QStringLiteral("—");
    }
    if (static_cast<std::size_t>(row) >= figures_.size()) {
        return QString();
    }
    const LegFigures& f = figures_[static_cast<std::size_t>(row)];
    // Handled before figure(), which gives none for this column and would leave a blank where a
    // dash is wanted. The volatility is a fraction: 0.253 is written as 25.3.
    if (column == LegColumn::impliedVolatility) {
        return f.entryVolatility ? fixedNumber(*f.entryVolatility * 100.0, 1) : QStringLiteral("—");
    }
    const std::optional<double> value = figure(f, column);
    return value ? figureText(*value, column, f.kind) : QString();
}

// The profit is money: the leg's value less its entry, times its quantity and the multiplier.
std::optional<double> LegsModel::figure(const LegFigures& f, LegColumn column) const {
    switch (column) {
        case LegColumn::value: return f.modelValue;
        case LegColumn::profit: return f.profit;
        case LegColumn::delta: return f.delta;
        case LegColumn::gamma: return f.gamma;
        case LegColumn::theta: return f.theta;
        case LegColumn::vega: return f.vega;
        default: return std::nullopt;
    }
}

// Writes a single leg's figure and a total alike. A future gets a dash for gamma, theta and vega,
// whatever number is passed.
QString LegsModel::figureText(double value, LegColumn column, LegKind kind) const {
    const bool option = kind != LegKind::future;
    switch (column) {
        case LegColumn::value:
        case LegColumn::profit:
        case LegColumn::dayChange: return fixedNumber(value, 2);
        case LegColumn::delta: return fixedNumber(value, 3);
        case LegColumn::gamma:
        case LegColumn::theta:
        case LegColumn::vega: return option ? amountText(value) : QStringLiteral("—");
        default: return QString();
    }
}

std::optional<double> LegsModel::total(LegColumn column) const {
    if (column == LegColumn::dayChange) {
        // Comes from the document's two markets, so it is there even while figures_ is empty.
        return hasDayChange_ ? dayChange_.total : std::nullopt;
    }
    const bool summed = column == LegColumn::profit || column == LegColumn::delta ||
                        column == LegColumn::gamma || column == LegColumn::theta ||
                        column == LegColumn::vega;
    // A partial sum would pass for a total: two figures for three rows give none. A position
    // without legs also gives none, not zero.
    if (!summed || figures_.empty() || figures_.size() != static_cast<std::size_t>(rows_)) {
        return std::nullopt;
    }
    // A call with a delta of 0.4 and a gamma of 0.01 beside a future with a delta of 1 totals 1.4
    // in delta and 0.01 in gamma.
    double sum = 0.0;
    for (const LegFigures& f : figures_) {
        // Each figure is already the leg's share of the position's (the profit in money, the
        // greeks as the position counts them); a future has no gamma, theta or vega: it adds its
        // profit and its delta alone.
        const bool adds =
            f.kind != LegKind::future || column == LegColumn::profit || column == LegColumn::delta;
        if (adds) {
            sum += figure(f, column).value_or(0.0);
        }
    }
    return sum;
}

QString LegsModel::totalText(LegColumn column) const {
    const std::optional<double> value = total(column);
    // Passed as a call's figure so that a total is written as a number: with futures alone the
    // gamma total is 0, not a dash.
    return value ? figureText(*value, column, LegKind::call) : QString();
}

QVariant LegsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_) {
        return {};
    }
    const LegColumn column = columnOf(index);
    const PositionLeg& leg = document_.position().legs[static_cast<std::size_t>(index.row())];
    switch (role) {
        case Qt::DisplayRole: return displayText(index.row(), column);
        case Qt::EditRole:
            // Comes first, so an editor opened again on this cell starts with the text to correct
            // and not with the stored value.
            if (index.row() == typedRow_ && index.column() == typedColumn_)
                return typed_;
            // A value taken from the market is displayed but is not offered for editing. The
            // editor opens empty, and leaving it empty matches this text in setData(), so the
            // shown default is not turned into a value of the leg's own.
            if (column == LegColumn::entry && !leg.entry)
                return QString();
            if (column == LegColumn::volatility && !leg.volatility)
                return QString();
            return displayText(index.row(), column);
        case Qt::TextAlignmentRole:
            // Relies on the enum's order: expiry and kind, before the strike, are words and go
            // left; the numbers go right.
            return static_cast<int>(column >= LegColumn::strike ? Qt::AlignRight | Qt::AlignVCenter
                                                                : Qt::AlignLeft | Qt::AlignVCenter);
        case Qt::ForegroundRole:
            if (isDefaulted(index.row(), column)) {
                return QGuiApplication::palette().brush(QPalette::Disabled, QPalette::Text);
            }
            return {};
        case Qt::BackgroundRole:
            // Tested before the shade of computed columns, so the mark wins over it.
            if (index.row() == refusedRow_ && index.column() == refusedColumn_) {
                return QBrush(kRefusedCell);
            }
            if (!isEditableColumn(column)) {
                return QGuiApplication::palette().brush(QPalette::AlternateBase);  // computed
            }
            return {};
        case Qt::ToolTipRole: return columnTip(column);
        default: return {};
    }
}

QVariant LegsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical) {
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    }
    if (section < 0 || section >= kLegColumnCount) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return columnHeader(static_cast<LegColumn>(section));
    }
    if (role == Qt::ToolTipRole) {
        return columnTip(static_cast<LegColumn>(section));
    }
    return {};
}

Qt::ItemFlags LegsModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && isEditableColumn(columnOf(index))) {
        flags |= Qt::ItemIsEditable;
    }
    return flags;
}

// Row and column -1 clear the kept text. No signal is sent because the text shows up in
// Qt::EditRole alone, which an editor reads on opening; so it has to be set before the editor
// opens.
void LegsModel::keepTyped(int row, int column, const QString& text) {
    typedRow_ = row;
    typedColumn_ = column;
    typed_ = text;
}

// Takes a typed text through four steps: the question about an unusual volatility, the test for no
// change, the check by editLeg(), and the edit itself. True means the cell stands as typed; false
// means the value was refused or still waits for the user's answer. kTakenRole differs from
// Qt::EditRole in skipping the question, which would otherwise be asked again after a yes.
bool LegsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if ((role != Qt::EditRole && role != kTakenRole) || !index.isValid() || index.row() >= rows_) {
        return false;
    }
    // Cleared before the comparison below: data() would otherwise return the kept text itself, and
    // typing the same text again would look like no change.
    keepTyped(-1, -1, QString());
    const QString text = value.toString();
    const LegColumn column = columnOf(index);
    const bool option =
        document_.position().legs[static_cast<std::size_t>(index.row())].kind != LegKind::future;
    if (column == LegColumn::volatility && role == Qt::EditRole && option) {
        const std::optional<double> fraction = readTypedPercent(text);
        // A text that reads as no percent skips the question and goes on to editLeg(), which words
        // the problem. While the question is open the position and any earlier mark stay as they
        // are.
        if (fraction && isUnusualPercent(*fraction, kUsualVolatility)) {
            Q_EMIT unusualPercent(index.row(), index.column(), text);
            return false;
        }
    }
    // Compared as text, so leaving an editor untouched never replaces the stored number by one
    // read back from its written form. An old refusal is lifted, as the cell holds a good value
    // again.
    if (text == data(index, Qt::EditRole).toString()) {
        if (refusedRow_ >= 0) {
            markRefused(-1, -1, QString());
        }
        return true;  // nothing changed: no undo step
    }
    const EditOutcome outcome =
        editLeg(document_.position(), static_cast<std::size_t>(index.row()), column, text);
    if (!outcome.position) {
        markRefused(index.row(), index.column(), outcome.problem);
        return false;
    }
    // The mark goes before the edit, so that positionChanged() finds none left and does not send
    // refused() a second time.
    markRefused(-1, -1, QString());
    // The name of the undo step: an entry edited in the first row gives "цена входа ноги 1", rows
    // being counted from 1 for the user.
    document_.edit(*outcome.position, QCoreApplication::translate("PositionWindow", "%1 ноги %2")
                                          .arg(columnTitle(column).toLower())
                                          .arg(index.row() + 1));
    return true;
}

// Moves the mark to another cell, or removes it when row is -1. The old cell must be read before
// the fields are overwritten, since both it and the new one need repainting.
void LegsModel::markRefused(int row, int column, const QString& message) {
    const std::optional<QModelIndex> before = refusedCell();
    refusedRow_ = row;
    refusedColumn_ = column;
    if (before) {
        Q_EMIT dataChanged(*before, *before, {Qt::BackgroundRole});
    }
    if (row >= 0) {
        const QModelIndex cell = index(row, column);
        Q_EMIT dataChanged(cell, cell, {Qt::BackgroundRole});
    }
    Q_EMIT refused(message);
}

}  // namespace velmora

/*
 * Serves a profit grid to a table view as texts, colours and tooltips. setGrid is the one place
 * that changes the state: it stores the grid and its marks and derives from them the colour scale
 * and the decimals of cells and prices. Everything else reads that state when the view asks
 * through data and headerData, which check their indexes and pass on to the text and colour
 * methods. Those methods do no range check of their own, so a direct caller must stay within
 * rowCount and columnCount.
 */
#include "gui/position/table/profit_table_model.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

#include <QColor>
#include <QFont>

#include "platform/text.h"
#include "position/table_dates.h"
#include "settings/qt_text.h"

namespace velmora {
namespace {

// From a scale of this size on, the cells show whole amounts.
constexpr double kWholeAmountsFrom = 100.0;

QColor toQColor(Rgb colour) {
    return QColor(colour.red, colour.green, colour.blue);
}

// The fixed text without the sign of a value that rounds to zero ("-0.00" reads as "0.00").
std::u16string fixedText(double value, int decimals) {
    std::u16string text = formatFixed(value, decimals);
    if (!text.empty() && text.front() == u'-' &&
        std::all_of(text.begin() + 1, text.end(),
                    [](char16_t c) { return c == u'0' || c == u'.'; })) {
        text.erase(text.begin());
    }
    return text;
}

// Enough decimals to tell prices a step apart.
int decimalsForStep(double step) {
    // Written as a negation so that a NaN step also ends here, along with zero and negative steps.
    if (!(step > 0.0) || step >= 1.0) {
        return 0;
    }
    // A step of 0.05 has -log10 of about 1.3 and gets 2 decimals. For 0.01 the result is 2 up to
    // rounding error, and the small subtraction keeps ceil from making it 3.
    return std::clamp(static_cast<int>(std::ceil(-std::log10(step) - 1e-9)), 1, 6);
}

}  // namespace

// The shape is compared before grid_ is replaced, since Qt wants beginResetModel called while the
// old rows and columns are still in place and endResetModel after the change.
void ProfitTableModel::setGrid(ProfitGrid grid, ProfitTableMarks marks) {
    const bool sameShape = grid.rows() == grid_.rows() && grid.columns() == grid_.columns();
    if (!sameShape) {
        beginResetModel();
    }
    grid_ = std::move(grid);
    marks_ = std::move(marks);
    // dateText indexes this list by row, so it is brought to one entry per row, with the missing
    // ones false.
    marks_.expiryRows.resize(grid_.rows(), false);
    // The order matters: the cells' decimals are chosen from the limit of the scale just made.
    scale_ = heatScaleOf(grid_.profits);
    decimals_ = scale_.limit >= kWholeAmountsFrom ? 0 : 2;
    // The step is the average over the columns: 21 prices from 90 to 100 are 10 / 20 = 0.5 apart
    // and get 1 decimal. A single column has no step and shows whole prices.
    priceDecimals_ = grid_.columns() > 1
                         ? decimalsForStep((grid_.prices.back() - grid_.prices.front()) /
                                           static_cast<double>(grid_.columns() - 1))
                         : 0;
    if (!sameShape) {
        endResetModel();
        return;
    }
    // An empty grid has no first or last cell to name in the signals. The headers are announced
    // too, because their texts and bold marks come from the same grid and marks.
    if (grid_.rows() > 0 && grid_.columns() > 0) {
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
        Q_EMIT headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
    }
}

double ProfitTableModel::profit(int row, int column) const {
    return grid_.at(static_cast<std::size_t>(row), static_cast<std::size_t>(column));
}

// A profit that is no finite number gives an empty text, which data() also uses to choose the
// tooltip's wording.
QString ProfitTableModel::cellText(int row, int column) const {
    const double value = profit(row, column);
    return std::isfinite(value) ? toQString(fixedText(value, decimals_)) : QString();
}

Rgb ProfitTableModel::cellColour(int row, int column) const {
    return heatColour(scale_, profit(row, column));
}

// Derived from the background, so the two colours of a cell cannot drift apart.
Rgb ProfitTableModel::cellTextColour(int row, int column) const {
    return readableTextColour(cellColour(row, column));
}

QString ProfitTableModel::priceText(int column) const {
    return toQString(fixedText(grid_.prices[static_cast<std::size_t>(column)], priceDecimals_));
}

// The day alone (now's time of day is in the tooltip), and what the row is: now or an expiry.
QString ProfitTableModel::dateText(int row) const {
    const auto r = static_cast<std::size_t>(row);
    const SYSTEMTIME& date = grid_.dates[r];
    QString text = toQString(shortDateText({date.year, date.month, 0, date.day, 0, 0, 0, 0}));
    // A row that is both now and an expiry is labelled as now alone.
    if (marks_.nowRow == r) {
        text += QCoreApplication::translate("PositionWindow", " сейчас");
    } else if (marks_.expiryRows[r]) {
        text += QCoreApplication::translate("PositionWindow", " истечение");
    }
    return text;
}

// A table has no child rows, so any valid parent answers 0; columnCount does the same.
int ProfitTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(grid_.rows());
}

int ProfitTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(grid_.columns());
}

QVariant ProfitTableModel::data(const QModelIndex& index, int role) const {
    // rowCount and columnCount are those of the present grid, so an index kept from a larger one
    // gets an empty answer and does not read past the data.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) {
        return {};
    }
    const int row = index.row();
    const int column = index.column();
    switch (role) {
        case Qt::DisplayRole: return cellText(row, column);
        // The number itself, unrounded and with NaN passed through, for callers that need more
        // than the cell's text.
        case kProfitRole: return profit(row, column);
        case Qt::BackgroundRole: return toQColor(cellColour(row, column));
        case Qt::ForegroundRole: return toQColor(cellTextColour(row, column));
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
        // The date is written in full here, with its time, unlike in the row header. A cell
        // without a number explains itself in place of an amount.
        case Qt::ToolTipRole: {
            const QString amount = cellText(row, column);
            return toQString(shortDateText(grid_.dates[static_cast<std::size_t>(row)])) +
                   QCoreApplication::translate("PositionWindow", ", цена ") + priceText(column) +
                   QStringLiteral(": ") +
                   (amount.isEmpty()
                        ? QCoreApplication::translate("PositionWindow",
                                                      "вне цен, по которым позиция оценивается")
                        : QCoreApplication::translate("PositionWindow", "прибыль ") + amount);
        }
        default: return {};
    }
}

QVariant ProfitTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    const bool horizontal = orientation == Qt::Horizontal;
    if (section < 0 || section >= (horizontal ? columnCount() : rowCount())) {
        return {};
    }
    const auto s = static_cast<std::size_t>(section);
    // One mark for each direction: the column of the price nearest the current one, or the row of
    // now. It decides both the bold header and the tooltip's wording.
    const bool marked = horizontal ? marks_.priceColumn == s : marks_.nowRow == s;
    switch (role) {
        case Qt::DisplayRole: return horizontal ? priceText(section) : dateText(section);
        case Qt::FontRole:
            if (marked) {
                QFont bold;
                bold.setBold(true);
                return bold;
            }
            return {};
        case Qt::ToolTipRole:
            if (horizontal) {
                // The price is written by gridNumberText and not with the header's decimals, so
                // the tooltip does not depend on the step between columns.
                QString tip = QCoreApplication::translate("PositionWindow", "Цена фьючерса ") +
                              QString::fromStdString(gridNumberText(grid_.prices[s]));
                if (marked) {
                    tip +=
                        QCoreApplication::translate("PositionWindow", ": ближайшая к текущей, ") +
                        QString::fromStdString(gridNumberText(marks_.currentPrice));
                }
                return tip;
            }
            return (marked ? QCoreApplication::translate("PositionWindow", "Сейчас: ")
                           : QCoreApplication::translate("PositionWindow", "Дата оценки ")) +
                   toQString(shortDateText(grid_.dates[s]));
        default: return {};
    }
}

}  // namespace velmora

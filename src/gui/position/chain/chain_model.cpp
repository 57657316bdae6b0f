#include "gui/position/chain/chain_model.h"

#include <cmath>

#include <QBrush>
#include <QColor>
#include <QCoreApplication>
#include <QFont>

#include "gui/position/shared/position_texts.h"

namespace velmora {
namespace {

// The row at the money: a pale yellow under the table's text.
const QColor kMoneyRow(255, 243, 196);

QString fieldTitle(QuoteField field) {
    switch (field) {
        case QuoteField::openInterest: return QCoreApplication::translate("PositionWindow", "ОИ");
        case QuoteField::delta: return QCoreApplication::translate("PositionWindow", "Дельта");
        case QuoteField::volatility:
            return QCoreApplication::translate("PositionWindow", "Вол., %");
        case QuoteField::settlement: return QCoreApplication::translate("PositionWindow", "Расч.");
        case QuoteField::bid: return QCoreApplication::translate("PositionWindow", "Бид");
        case QuoteField::ask: return QCoreApplication::translate("PositionWindow", "Аск");
    }
    return {};
}

QString price(const std::optional<double>& value) {
    return value ? fixedNumber(*value, 2) : QString();
}

}  // namespace

std::optional<ChainCell> chainCell(int column) {
    if (column < 0 || column >= kChainColumns || column == kStrikeColumn) {
        return std::nullopt;
    }
    if (column < kStrikeColumn) {
        return ChainCell{ChainSide::call, static_cast<QuoteField>(column)};
    }
    return ChainCell{ChainSide::put, static_cast<QuoteField>(kChainColumns - 1 - column)};
}

int chainColumn(ChainSide side, QuoteField field) {
    const int f = static_cast<int>(field);
    return side == ChainSide::call ? f : kChainColumns - 1 - f;
}

void ChainModel::show(const std::optional<ChainImport>& import,
                      const std::vector<ExpiryFigures>* figures, int expiry) {
    beginResetModel();
    rows_.clear();
    expiry_ = nullptr;
    figures_ = nullptr;
    moneyRow_ = -1;
    if (import && expiry >= 0 &&
        static_cast<std::size_t>(expiry) < import->chain().expiries.size()) {
        const std::size_t e = static_cast<std::size_t>(expiry);
        expiry_ = &import->chain().expiries[e];
        figures_ = figures != nullptr && e < figures->size() ? &(*figures)[e] : nullptr;
        // The quotes come by strike, the call before the put.
        for (std::size_t q = 0; q < expiry_->quotes.size(); ++q) {
            const ChainQuote& quote = expiry_->quotes[q];
            if (rows_.empty() || rows_.back().strike != quote.strike) {
                rows_.push_back(Row{quote.strike, std::nullopt, std::nullopt});
            }
            (quote.isCall ? rows_.back().call : rows_.back().put) = q;
        }
        double nearest = INFINITY;
        for (std::size_t r = 0; r < rows_.size(); ++r) {
            const double distance = std::abs(rows_[r].strike - expiry_->futuresPrice);
            if (distance < nearest) {
                nearest = distance;
                moneyRow_ = static_cast<int>(r);
            }
        }
    }
    endResetModel();
}

int ChainModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ChainModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kChainColumns;
}

const ChainQuote* ChainModel::quote(int row, ChainSide side) const {
    if (expiry_ == nullptr || row < 0 || static_cast<std::size_t>(row) >= rows_.size()) {
        return nullptr;
    }
    const Row& r = rows_[static_cast<std::size_t>(row)];
    const std::optional<std::size_t>& q = side == ChainSide::call ? r.call : r.put;
    return q ? &expiry_->quotes[*q] : nullptr;
}

QVariant ChainModel::text(const Row& row, const ChainCell& cell) const {
    const std::optional<std::size_t>& q = cell.side == ChainSide::call ? row.call : row.put;
    if (!q) {
        return QString();
    }
    const ChainQuote& quote = expiry_->quotes[*q];
    switch (cell.field) {
        case QuoteField::bid: return price(quote.bid);
        case QuoteField::ask: return price(quote.ask);
        case QuoteField::settlement: return price(quote.settlement);
        case QuoteField::openInterest:
            return quote.openInterest ? shortNumber(*quote.openInterest) : QString();
        case QuoteField::volatility:
            if (figures_ != nullptr && *q < figures_->volatilities.quotes.size()) {
                const std::optional<double>& v = figures_->volatilities.quotes[*q].volatility;
                return v ? fixedNumber(*v * 100.0, 1) : QStringLiteral("—");
            }
            return QString();
        case QuoteField::delta:
            if (figures_ != nullptr && *q < figures_->quotes.size() && figures_->quotes[*q].delta) {
                return fixedNumber(*figures_->quotes[*q].delta, 3);
            }
            return QStringLiteral("—");
    }
    return {};
}

QVariant ChainModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || static_cast<std::size_t>(index.row()) >= rows_.size()) {
        return {};
    }
    const Row& row = rows_[static_cast<std::size_t>(index.row())];
    const std::optional<ChainCell> cell = chainCell(index.column());
    switch (role) {
        case Qt::DisplayRole: return cell ? text(row, *cell) : fieldNumber(row.strike);
        case Qt::TextAlignmentRole:
            return static_cast<int>((cell ? Qt::AlignRight : Qt::AlignHCenter) | Qt::AlignVCenter);
        case Qt::BackgroundRole:
            if (index.row() == moneyRow_) {
                return QBrush(kMoneyRow);
            }
            return {};
        case Qt::FontRole:
            if (!cell) {
                QFont bold;
                bold.setBold(true);
                return bold;
            }
            return {};
        case Qt::ToolTipRole:
            if (cell && (cell->field == QuoteField::ask || cell->field == QuoteField::bid)) {
                return cell->field == QuoteField::ask
                           ? QCoreApplication::translate(
                                 "PositionWindow",
                                 "Двойной щелчок или Enter: купить по этой цене "
                                 "(с Ctrl — 10)")
                           : QCoreApplication::translate(
                                 "PositionWindow",
                                 "Двойной щелчок или Shift+Enter: продать по этой "
                                 "цене (с Ctrl — 10)");
            }
            if (index.row() == moneyRow_) {
                return QCoreApplication::translate("PositionWindow", "Ближе всех к цене фьючерса");
            }
            return {};
        default: return {};
    }
}

QVariant ChainModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    const std::optional<ChainCell> cell = chainCell(section);
    if (!cell) {
        return QCoreApplication::translate("PositionWindow", "Страйк");
    }
    // Two lines: the side above the field, so that the columns stay as narrow as their numbers.
    return (cell->side == ChainSide::call ? QCoreApplication::translate("PositionWindow", "Колл")
                                          : QCoreApplication::translate("PositionWindow", "Пут")) +
           QStringLiteral("\n") + fieldTitle(cell->field);
}

}  // namespace velmora

#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include <QAbstractTableModel>

#include "gui/position/chain/market_import.h"

namespace velmora {

// The columns of the chain's table: the calls to the left of the strike, mirrored, so that each
// side's bid and ask stand next to the strike, and the puts to the right.
enum class ChainSide { call, put };
enum class QuoteField { openInterest, delta, volatility, settlement, bid, ask };
inline constexpr int kChainFieldCount = 6;
inline constexpr int kStrikeColumn = kChainFieldCount;
inline constexpr int kChainColumns = 2 * kChainFieldCount + 1;

// The side and field of a column; none for the strike's.
struct ChainCell {
    ChainSide side = ChainSide::call;
    QuoteField field = QuoteField::bid;
};
std::optional<ChainCell> chainCell(int column);
int chainColumn(ChainSide side, QuoteField field);

// One expiry of the last imported chain as a table: a row per strike, each side's bid, ask,
// settlement, implied volatility, delta and open interest; the row nearest the futures price
// marked. Read only.
class ChainModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit ChainModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    // Shows expiry `expiry` of `import` (none: nothing) with its figures (none: the quotes alone).
    void show(const std::optional<ChainImport>& import, const std::vector<ExpiryFigures>* figures,
              int expiry);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The row of the strike nearest the money; -1 without rows.
    int moneyRow() const { return moneyRow_; }
    double strike(int row) const { return rows_[static_cast<std::size_t>(row)].strike; }
    // The quote of a side at a row, none when the file has no such option.
    const ChainQuote* quote(int row, ChainSide side) const;
    const ChainExpiry* expiry() const { return expiry_; }

private:
    struct Row {
        double strike = 0.0;
        std::optional<std::size_t> call;
        std::optional<std::size_t> put;
    };
    QVariant text(const Row& row, const ChainCell& cell) const;

    const ChainExpiry* expiry_ = nullptr;
    const ExpiryFigures* figures_ = nullptr;
    std::vector<Row> rows_;
    int moneyRow_ = -1;
};

}  // namespace velmora

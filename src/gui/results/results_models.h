#pragma once

#include <cstdint>
#include <optional>

#include <QAbstractTableModel>

#include "inputs/calc_params.h"
#include "results/fair_value_rows.h"
#include "results/greeks_rows.h"

namespace velmora {

// The rows of the results lists, formatted on demand from the row logic: a grid of any size costs
// only the rows on screen.
class FairValueModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    FairValueModel(const CalcParams& params, std::int64_t firstStrike, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const FairValueRow& row(int index) const;

    CalcParams params_;
    std::int64_t firstStrike_;
    mutable std::optional<std::pair<int, FairValueRow>> cached_;
};

class GreeksModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    GreeksModel(const CalcParams& params, std::int64_t firstStrike, bool showCall,
                QObject* parent = nullptr);

    // Recomputes columns 1 to 5 for calls or puts; the strike column stays.
    void setShowCall(bool showCall);
    bool showCall() const { return showCall_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const GreeksRow& row(int index) const;

    CalcParams params_;
    std::int64_t firstStrike_;
    bool showCall_;
    mutable std::optional<std::pair<int, GreeksRow>> cached_;
};

}  // namespace velmora

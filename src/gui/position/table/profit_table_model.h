#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include <QAbstractTableModel>
#include <QString>

#include "chart/heat_scale.h"
#include "platform/canvas.h"
#include "position/profit_grid.h"
#include "position/profit_map.h"

namespace velmora {

// The frame of the row of now and of the current price's column.
inline constexpr Rgb kTableMarkColour{25, 25, 25};

// The profit over dates x prices as a model for a table view: a row per date, a column per
// price, each cell the profit in money with its heat colour and the text colour that reads on it.
// The texts are written when asked for, so a table of any size costs only the cells on screen.
class ProfitTableModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    // The cell's profit as a double (NaN where there is none).
    static constexpr int kProfitRole = Qt::UserRole + 1;

    using QAbstractTableModel::QAbstractTableModel;

    // The new grid and its marks. A grid of the same rows and columns changes the cells' data
    // (a view keeps its selection and where it has scrolled); another shape resets the model.
    void setGrid(ProfitGrid grid, ProfitTableMarks marks);

    const ProfitGrid& grid() const { return grid_; }
    const ProfitTableMarks& marks() const { return marks_; }
    const HeatScale& scale() const { return scale_; }
    // The decimals of the cells' texts: whole amounts on a scale of 100 and more (a heat map is
    // read for its shape; the copy and the file give every digit), else 2.
    int decimals() const { return decimals_; }

    // What a cell shows: its text ("" where there is no number), its colour and its text's colour.
    QString cellText(int row, int column) const;
    Rgb cellColour(int row, int column) const;
    Rgb cellTextColour(int row, int column) const;
    // The price as its column's header writes it, and the date as its row's header does.
    QString priceText(int column) const;
    QString dateText(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    double profit(int row, int column) const;

    ProfitGrid grid_;
    ProfitTableMarks marks_;
    HeatScale scale_;
    int decimals_ = 2;
    int priceDecimals_ = 0;
};

}  // namespace velmora

#pragma once

#include <QTableView>

class QStandardItemModel;

namespace velmora {

class LegsModel;
class LegsTable;

// The totals row under the legs table: "Итог" and, under each computed column that adds up, the
// position's total (the legs' profits, each greek times the legs' quantities). It stays in view
// whatever the table scrolls to, and its columns keep the table's widths, order and scroll.
class LegsTotals final : public QTableView {
    Q_OBJECT

public:
    LegsTotals(const LegsModel& model, LegsTable& table, QWidget* parent = nullptr);

    // The text shown under `column`.
    QString text(int column) const;
    // The width `column` needs for its total.
    int widthFor(int column) const { return sizeHintForColumn(column); }
    // The height of the row with its frame.
    int rowHeight() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    void fill();
    void followColumns();

    const LegsModel& model_;
    LegsTable& table_;
    QStandardItemModel* totals_;
};

}  // namespace velmora

#pragma once

#include <vector>

#include <QTableView>

namespace velmora {

class LegsModel;
class PositionDocument;

// The legs table, edited like a spreadsheet: typing or F2 starts an edit of the current cell,
// Enter takes it and moves down, Tab takes it and moves right, Esc drops it, Delete clears the
// cell (an entry or a volatility goes back to the market's). The expiry and the kind are chosen
// from lists. A line stands over the first leg of each expiry that differs from the leg above.
class LegsTable final : public QTableView {
    Q_OBJECT

public:
    LegsTable(LegsModel& model, const PositionDocument& document, QWidget* parent = nullptr);

    // The row of the current cell, or -1.
    int currentRow() const;
    void selectRow(int row);

    // Each column as wide as its contents and at least `least[column]`, the width left over
    // shared among them, so that the columns fill the table; from then on the columns follow the
    // table's width, until the user gives one a width of their own.
    void fitColumns(const std::vector<int>& least);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void moveDown();
    void spreadColumns();

    LegsModel& model_;
    std::vector<int> fitted_;  // each column's width for its contents
    bool spreading_ = false;   // the widths are being set here, not by the user
    bool userWidths_ = false;  // the user has resized a column since the last fit
};

}  // namespace velmora

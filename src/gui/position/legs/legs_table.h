#pragma once

#include <QTableView>

namespace velmora {

class LegsModel;
class PositionDocument;

// The legs table, edited like a spreadsheet: typing or F2 starts an edit of the current cell,
// Enter takes it and moves down, Tab takes it and moves right, Esc drops it, Delete clears the
// cell (an entry or a volatility goes back to the market's). The expiry and the kind are chosen
// from lists.
class LegsTable final : public QTableView {
    Q_OBJECT

public:
    LegsTable(LegsModel& model, const PositionDocument& document, QWidget* parent = nullptr);

    // The row of the current cell, or -1.
    int currentRow() const;
    void selectRow(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    void moveDown();

    LegsModel& model_;
};

}  // namespace velmora

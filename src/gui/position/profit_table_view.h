#pragma once

#include <QColor>
#include <QTableView>

#include "gui/position/number_glyphs.h"

class QPainter;

namespace velmora {

class ProfitTableModel;

// The table view of a ProfitTableModel. The view's headers, scrolling, selection, keys and
// tooltips are the table view's; the cells it paints itself, straight from the model, with no
// per-cell style options: each in its heat colour with the grid's line along its right and
// bottom edges, its text in the colour that reads on it, the frame of a marked row or column, and
// a selected or current cell framed so that its colour (and so its text's contrast) stays.
class ProfitTableView final : public QTableView {
public:
    // Room left and right of a cell's text; the width of the marks' and the selection's frames.
    static constexpr int kCellPadding = 4;
    static constexpr int kMarkWidth = 2;

    ProfitTableView(ProfitTableModel& model, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintCell(QPainter& painter, int row, int column, const QRect& rect, bool selected,
                   bool current);

    const ProfitTableModel& model_;
    NumberGlyphs glyphs_;
    QColor grid_;
};

}  // namespace velmora

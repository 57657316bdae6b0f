#pragma once

#include <optional>

#include <QColor>
#include <QTableView>

#include "chart/heat_scale.h"
#include "gui/position/table/number_glyphs.h"

class QPainter;

namespace velmora {

class ProfitTableModel;

// The table view of a ProfitTableModel. The view's headers, scrolling, selection, keys and
// tooltips are the table view's; the cells it paints itself, straight from the model, with no
// per-cell style options: each in its heat colour with the grid's line along its right and
// bottom edges, its text in the colour that reads on it, and the frame of a marked row or column.
// A selected cell takes a tint of the selection's colour (its text then chosen for the tinted
// colour), and the selection's outline runs around each block of selected cells; the current
// cell has a thin frame.
class ProfitTableView final : public QTableView {
public:
    // Room left and right of a cell's text; the width of the marks' and the selection's frames.
    static constexpr int kCellPadding = 4;
    static constexpr int kMarkWidth = 2;
    // How much of the selection's colour tints a selected cell.
    static constexpr double kSelectionTint = 0.3;

    // A selected cell's colour.
    static Rgb selectedColour(Rgb cell, Rgb highlight) {
        return mixColours(cell, highlight, kSelectionTint);
    }

    ProfitTableView(ProfitTableModel& model, QWidget* parent = nullptr);

    // While the table of a new state is worked out off the window's thread, the cells shown are
    // those of the state before: veiled and marked "считается…".
    void setStale(bool stale);
    bool isStale() const { return stale_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Which of a selected cell's sides border on a cell that is not selected.
    struct Outline {
        bool left = false;
        bool top = false;
        bool right = false;
        bool bottom = false;
    };
    void paintCells(const QRect& dirty);
    void paintCell(QPainter& painter, int row, int column, const QRect& rect,
                   const std::optional<Outline>& selected, bool current);

    const ProfitTableModel& model_;
    NumberGlyphs glyphs_;
    QColor grid_;
    Rgb highlight_{};
    bool stale_ = false;
};

}  // namespace velmora

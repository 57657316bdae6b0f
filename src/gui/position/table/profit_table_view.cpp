/*
 * Paints the table's cells directly from the model instead of through delegates, leaving headers,
 * scrolling and selection to the base class. A paint event passes its dirty rectangle to
 * paintCells, which clears the ground outside the table, lays the grid colour down in one fill,
 * then calls paintCell for the rows and columns touched. The grid and highlight colours are
 * members refreshed on each such pass before the first cell, so paintCell relies on paintCells
 * having run up to that point. The veil of a stale table comes last, over finished cells.
 */
#include "gui/position/table/profit_table_view.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include "chart/heat_scale.h"
#include "gui/position/shared/computing_veil.h"
#include "gui/position/table/profit_table_model.h"

namespace velmora {
namespace {

QColor toQColor(Rgb colour) {
    return QColor(colour.red, colour.green, colour.blue);
}

constexpr QColor kMarkColour{kTableMarkColour.red, kTableMarkColour.green, kTableMarkColour.blue};

}  // namespace

ProfitTableView::ProfitTableView(ProfitTableModel& model, QWidget* parent)
    : QTableView(parent), model_(model) {
    // The base class needs the model for its headers and selection, while painting reads it
    // through the reference, so the model has to outlive the view.
    setModel(&model);
    setShowGrid(false);  // each cell draws its part of the grid
}

void ProfitTableView::setStale(bool stale) {
    if (stale != stale_) {
        stale_ = stale;
        viewport()->update();
    }
}

void ProfitTableView::paintEvent(QPaintEvent* event) {
    // paintCells ends its own painter on return; Qt allows one active painter per device, so the
    // veil's painter can be opened only afterwards.
    paintCells(event->rect());
    if (stale_) {
        QPainter painter(viewport());
        paintComputingVeil(painter, viewport()->rect(), palette());
    }
}

void ProfitTableView::paintCells(const QRect& dirty) {
    QPainter painter(viewport());
    const QColor base = palette().color(QPalette::Base);
    const int rows = model_.rowCount();
    const int columns = model_.columnCount();
    if (rows == 0 || columns == 0) {
        painter.fillRect(dirty, base);
        return;
    }
    // Right and below the cells, the view's ground.
    const int right = columnViewportPosition(columns - 1) + columnWidth(columns - 1);
    // First pixel past the last row, while QRect's right() and bottom() are inclusive, hence the
    // >= tests below. The last logical row and column are taken as the outermost, so the headers
    // must keep the model's order.
    const int bottom = rowViewportPosition(rows - 1) + rowHeight(rows - 1);
    if (dirty.right() >= right) {
        painter.fillRect(QRect(QPoint(right, dirty.top()), dirty.bottomRight()), base);
    }
    if (dirty.bottom() >= bottom) {
        painter.fillRect(QRect(QPoint(dirty.left(), bottom), dirty.bottomRight()), base);
    }
    const int firstRow = std::max(0, rowAt(dirty.top()));
    // rowAt and columnAt give -1 past the last cell. With 12 rows and a dirty area reaching below
    // them, the loop then ends at row 11.
    const int lastRow = rowAt(dirty.bottom()) < 0 ? rows - 1 : rowAt(dirty.bottom());
    const int firstColumn = std::max(0, columnAt(dirty.left()));
    const int lastColumn = columnAt(dirty.right()) < 0 ? columns - 1 : columnAt(dirty.right());
    const QItemSelectionModel* selection = selectionModel();
    const bool anySelected = selection != nullptr && selection->hasSelection();
    const QModelIndex current = hasFocus() ? currentIndex() : QModelIndex();
    glyphs_.useFont(painter.font());
    QStyleOption option;
    option.initFrom(this);
    grid_ = QColor::fromRgba(
        static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
    // The grid's lines at once under the cells: each cell then fills all of itself but its right
    // column and bottom row of pixels, which stay the grid's.
    painter.fillRect(dirty.intersected(QRect(QPoint(0, 0), QPoint(right - 1, bottom - 1))), grid_);
    const QColor highlight = palette().color(QPalette::Highlight);
    highlight_ = {static_cast<std::uint8_t>(highlight.red()),
                  static_cast<std::uint8_t>(highlight.green()),
                  static_cast<std::uint8_t>(highlight.blue())};
    // Neighbours outside the table count as unselected, which closes the outline at its edges. The
    // selection pointer is not checked here: callers test anySelected first.
    const auto isSelected = [&](int r, int c) {
        return r >= 0 && r < rows && c >= 0 && c < columns &&
               selection->isSelected(model_.index(r, c));
    };
    for (int r = firstRow; r <= lastRow; ++r) {
        const int y = rowViewportPosition(r);
        const int height = rowHeight(r);
        for (int c = firstColumn; c <= lastColumn; ++c) {
            std::optional<Outline> outline;
            if (anySelected && isSelected(r, c)) {
                // With only columns 4 and 5 of row 3 selected, cell 4 gets left, top and bottom,
                // cell 5 top, right and bottom, so no line divides them.
                outline = Outline{!isSelected(r, c - 1), !isSelected(r - 1, c),
                                  !isSelected(r, c + 1), !isSelected(r + 1, c)};
            }
            const bool isCurrent = current.isValid() && current.row() == r && current.column() == c;
            paintCell(painter, r, c, QRect(columnViewportPosition(c), y, columnWidth(c), height),
                      outline, isCurrent);
        }
    }
}

void ProfitTableView::paintCell(QPainter& painter, int row, int column, const QRect& whole,
                                const std::optional<Outline>& selected, bool current) {
    // A 60 by 20 cell fills 59 by 19 pixels, leaving the grid colour along its right and bottom.
    const QRect rect = whole.adjusted(0, 0, -1, -1);
    Rgb colour = model_.cellColour(row, column);
    if (selected) {
        colour = selectedColour(colour, highlight_);
    }
    painter.fillRect(rect, toQColor(colour));
    const QString text = model_.cellText(row, column);
    if (!text.isEmpty()) {
        painter.setPen(toQColor(readableTextColour(colour)));
        glyphs_.drawRight(painter, rect.adjusted(kCellPadding, 0, -kCellPadding, 0), text);
    }
    // The marks' frames cover the grid's lines: a framed column reads as one band.
    const ProfitTableMarks& marks = model_.marks();
    if (marks.nowRow == static_cast<std::size_t>(row)) {
        painter.fillRect(whole.left(), whole.top(), whole.width(), kMarkWidth, kMarkColour);
        // bottom() is the last pixel inside: for a cell spanning 0 to 19 the strip starts at 18
        // and covers 18 and 19.
        painter.fillRect(whole.left(), whole.bottom() + 1 - kMarkWidth, whole.width(), kMarkWidth,
                         kMarkColour);
    }
    if (marks.priceColumn == static_cast<std::size_t>(column)) {
        painter.fillRect(whole.left(), whole.top(), kMarkWidth, whole.height(), kMarkColour);
        painter.fillRect(whole.right() + 1 - kMarkWidth, whole.top(), kMarkWidth, whole.height(),
                         kMarkColour);
    }
    const QColor highlight = toQColor(highlight_);
    if (selected) {
        // The outline inside the block's cells, clear of the marks' frames.
        const int inset = 1;
        // Strips run the cell's full extent, across the grid line, so those of adjoining cells
        // meet without gaps.
        if (selected->left) {
            painter.fillRect(whole.left() + inset, whole.top(), kMarkWidth, whole.height(),
                             highlight);
        }
        if (selected->top) {
            painter.fillRect(whole.left(), whole.top() + inset, whole.width(), kMarkWidth,
                             highlight);
        }
        if (selected->right) {
            painter.fillRect(whole.right() + 1 - inset - kMarkWidth, whole.top(), kMarkWidth,
                             whole.height(), highlight);
        }
        if (selected->bottom) {
            painter.fillRect(whole.left(), whole.bottom() + 1 - inset - kMarkWidth, whole.width(),
                             kMarkWidth, highlight);
        }
    } else if (current) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(highlight, 1));
        // A one-pixel pen draws the right and bottom edges one past the rectangle's own, so the
        // extra pixel taken off there keeps the frame evenly inset.
        painter.drawRect(rect.adjusted(1, 1, -2, -2));
    }
}

}  // namespace velmora

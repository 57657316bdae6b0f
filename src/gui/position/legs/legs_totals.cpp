/*
 * Shows a single row of texts from a small item model of its own, filled from the totals the legs
 * model gives. Two flows keep it current: new figures or a model reset rewrite the texts, while
 * changes in the legs table's headers or horizontal scroll copy its geometry. Both flows run one
 * way, from the model and the table into this view. The constructor runs each once, so the row is
 * right before a first signal comes.
 */
#include "gui/position/legs/legs_totals.h"

#include <QCoreApplication>
#include <QFont>
#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>

#include "gui/position/legs/leg_edit.h"
#include "gui/position/legs/legs_model.h"
#include "gui/position/legs/legs_table.h"

namespace velmora {

LegsTotals::LegsTotals(const LegsModel& model, LegsTable& table, QWidget* parent)
    : QTableView(parent),
      model_(model),
      table_(table),
      totals_(new QStandardItemModel(1, kLegColumnCount, this)) {
    setObjectName(QStringLiteral("legsTotals"));
    setAccessibleName(QCoreApplication::translate("PositionWindow", "Итог"));
    setModel(totals_);
    setFocusPolicy(Qt::NoFocus);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Hiding the bars only takes them off the screen: the horizontal one still holds the scroll
    // position that the table's bar drives.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWordWrap(false);
    horizontalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(table.verticalHeader()->defaultSectionSize());
    // Without a label of its own the row header would show the number 1; the empty label leaves it
    // blank.
    totals_->setVerticalHeaderLabels({QString()});
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    connect(&model_, &LegsModel::figuresChanged, this, &LegsTotals::fill);
    connect(&model_, &QAbstractItemModel::modelReset, this, &LegsTotals::fill);
    QHeaderView* columns = table.horizontalHeader();
    // The signal gives the logical column, the old width and the new one, so a single column is
    // set here without going through followColumns.
    connect(columns, &QHeaderView::sectionResized, this,
            [this](int column, int, int width) { setColumnWidth(column, width); });
    connect(columns, &QHeaderView::sectionMoved, this, &LegsTotals::followColumns);
    connect(columns, &QHeaderView::geometriesChanged, this, &LegsTotals::followColumns);
    connect(table.verticalHeader(), &QHeaderView::geometriesChanged, this,
            &LegsTotals::followColumns);
    connect(table.horizontalScrollBar(), &QScrollBar::valueChanged, horizontalScrollBar(),
            &QScrollBar::setValue);
    fill();
    followColumns();
}

QString LegsTotals::text(int column) const {
    return totals_->index(0, column).data().toString();
}

// One row and the frame above and below it: a row of 24 pixels in a frame of 1 makes 26.
int LegsTotals::rowHeight() const {
    return verticalHeader()->defaultSectionSize() + 2 * frameWidth();
}

QSize LegsTotals::sizeHint() const {
    return {QTableView::sizeHint().width(), rowHeight()};
}

// The zero width lets a layout make this row as narrow as the table above needs.
QSize LegsTotals::minimumSizeHint() const {
    return {0, rowHeight()};
}

void LegsTotals::fill() {
    QFont bold = font();
    bold.setBold(true);
    for (int column = 0; column < kLegColumnCount; ++column) {
        // Each fill makes new items; setItem hands them to the model, which deletes the ones they
        // replace.
        auto* item =
            new QStandardItem(column == 0 ? QCoreApplication::translate("PositionWindow", "Итог")
                                          : model_.totalText(LegColumn(column)));
        // The bold font also counts in widthFor, which measures these items.
        item->setFont(bold);
        item->setTextAlignment(column == 0 ? Qt::AlignLeft | Qt::AlignVCenter
                                           : Qt::AlignRight | Qt::AlignVCenter);
        item->setToolTip(QCoreApplication::translate(
            "PositionWindow", "Итог позиции: прибыль ног, греки ног с учётом количества"));
        totals_->setItem(0, column, item);
    }
}

// The table's column widths and order, the width of its row numbers, and its scroll.
void LegsTotals::followColumns() {
    const QHeaderView* columns = table_.horizontalHeader();
    for (int column = 0; column < kLegColumnCount; ++column) {
        setColumnWidth(column, columns->sectionSize(column));
        const int visual = columns->visualIndex(column);
        // moveSection takes visual places, not logical columns, so the column's present place is
        // looked up first.
        if (horizontalHeader()->visualIndex(column) != visual) {
            horizontalHeader()->moveSection(horizontalHeader()->visualIndex(column), visual);
        }
    }
    // With row headers of equal width the first columns of both tables start at the same place.
    verticalHeader()->setFixedWidth(table_.verticalHeader()->width());
    // As wide as the table's cells: its scroll bar for the rows takes room at the right.
    const QScrollBar* rows = table_.verticalScrollBar();
    setViewportMargins(0, 0, rows->isVisible() ? rows->width() : 0, 0);
    // The scroll is copied last, as setValue keeps to the bar's range and that range depends on
    // the column widths.
    horizontalScrollBar()->setValue(table_.horizontalScrollBar()->value());
}

}  // namespace velmora

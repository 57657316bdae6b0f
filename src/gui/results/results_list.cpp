/*
 * Sizes a results list to its page, then gives it its model and columns. The fit has to come
 * first, because the column width is computed once from the list's contents width.
 */
#include "gui/results/results_list.h"

#include <QAbstractScrollArea>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>

#include "results/list_fit.h"

namespace velmora {

void fitListToPage(QWidget& page, QAbstractScrollArea& list) {
    // Global coordinates put the page's corner and the list's inner corner in one system.
    const QPoint a = page.mapToGlobal(QPoint(0, page.height()));
    const QPoint b = list.mapToGlobal(list.contentsRect().topLeft());
    const ListSize size = fitListSize({0, page.width(), a.x(), a.y(), b.x(), b.y()});
    list.resize(size.width, size.height);
    list.show();
}

void setUpResultsList(QTableView& list, QAbstractItemModel& model) {
    list.setSelectionBehavior(QAbstractItemView::SelectRows);
    // The header has sections to resize only once the model is set.
    list.setModel(&model);
    const int scrollBar = list.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &list);
    const int width = resultsColumnWidth(0, list.contentsRect().width(), scrollBar);
    QHeaderView& header = *list.horizontalHeader();
    header.setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The style's minimum section size could otherwise widen narrow columns.
    header.setMinimumSectionSize(0);
    header.setDefaultSectionSize(width);
    for (int column = 0; column < model.columnCount(); ++column) {
        header.resizeSection(column, width);
    }
}

}  // namespace velmora

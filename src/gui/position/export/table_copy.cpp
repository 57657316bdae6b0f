/*
 * Turns a table model into tab-separated text and puts it on the clipboard. Both forms of
 * tableClipboardText reduce their request to a list of rows and a list of columns, which textOf
 * writes out under a line of column headers. The model is read at its top level only, and a
 * selection decides which rows and columns are listed, not which single cells are written.
 */
#include "gui/position/export/table_copy.h"

#include <vector>

#include <QAbstractItemModel>
#include <QApplication>
#include <QClipboard>
#include <QItemSelectionModel>

namespace velmora {
namespace {

QString cellText(const QVariant& value) {
    QString text = value.toString();
    for (QChar& c : text) {
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            c = QLatin1Char(' ');
        }
    }
    return text;
}

// A negative count gives an empty list; the max keeps reserve from being asked for a huge size.
std::vector<int> allOf(int count) {
    std::vector<int> all;
    all.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        all.push_back(i);
    }
    return all;
}

// With row headers, columns A and B and a row r1 give "\tA\tB\n" and then "r1\t1\t2\n": the corner
// is empty but its tab is still written, so headers and cells line up.
QString textOf(const QAbstractItemModel& model, const std::vector<int>& rows,
               const std::vector<int>& columns, bool rowHeaders) {
    QString text;
    const auto line = [&](const auto& cell, const QString& header) {
        if (rowHeaders) {
            text += header;
        }
        // After a row header even the first cell needs a tab before it.
        bool first = !rowHeaders;
        for (const int column : columns) {
            if (!first) {
                text += QLatin1Char('\t');
            }
            first = false;
            text += cell(column);
        }
        text += QLatin1Char('\n');
    };
    line([&](int column) { return cellText(model.headerData(column, Qt::Horizontal)); }, QString());
    for (const int row : rows) {
        line([&](int column) { return cellText(model.index(row, column).data()); },
             cellText(model.headerData(row, Qt::Vertical)));
    }
    return text;
}

}  // namespace

QString tableClipboardText(const QAbstractItemModel& model, bool rowHeaders) {
    return textOf(model, allOf(model.rowCount()), allOf(model.columnCount()), rowHeaders);
}

QString tableClipboardText(const QAbstractItemModel& model, const QItemSelectionModel* selection,
                           bool rowHeaders) {
    // Indexes of another model would not fit this one's rows and columns, so such a selection
    // counts as none.
    if (selection == nullptr || selection->model() != &model || !selection->hasSelection()) {
        return tableClipboardText(model, rowHeaders);
    }
    // Flags rather than lists: they drop duplicates and give table order whatever order the cells
    // were selected in. Cells (0,1) and (2,3) mark rows 0 and 2 and columns 1 and 3, so (0,3) and
    // (2,1) are copied as well.
    std::vector<bool> rowTaken(static_cast<std::size_t>(model.rowCount()), false);
    std::vector<bool> columnTaken(static_cast<std::size_t>(model.columnCount()), false);
    for (const QModelIndex& index : selection->selectedIndexes()) {
        // A child index counts its row within its parent, not within the table; the bounds keep
        // the writes below inside the flag vectors.
        if (index.parent().isValid() || index.row() >= model.rowCount() ||
            index.column() >= model.columnCount()) {
            continue;
        }
        rowTaken[static_cast<std::size_t>(index.row())] = true;
        columnTaken[static_cast<std::size_t>(index.column())] = true;
    }
    std::vector<int> rows;
    std::vector<int> columns;
    for (std::size_t i = 0; i < rowTaken.size(); ++i) {
        if (rowTaken[i]) {
            rows.push_back(static_cast<int>(i));
        }
    }
    for (std::size_t i = 0; i < columnTaken.size(); ++i) {
        if (columnTaken[i]) {
            columns.push_back(static_cast<int>(i));
        }
    }
    return textOf(model, rows, columns, rowHeaders);
}

void copyTableToClipboard(const QAbstractItemModel& model, const QItemSelectionModel* selection,
                          bool rowHeaders) {
    const QString text = tableClipboardText(model, selection, rowHeaders);
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->setText(text, QClipboard::Clipboard);
    if (clipboard->supportsSelection()) {
        clipboard->setText(text, QClipboard::Selection);
    }
}

}  // namespace velmora

#include "gui/results/list_copy.h"

#include <QAbstractItemModel>

namespace velmora {
namespace {

// Room for a row of the widest table, the greeks, so that the text grows once or not at all.
constexpr qsizetype kUnitsPerCell = 10;

void appendLine(QString& text, int columns, const auto& cellText) {
    for (int column = 0; column < columns; ++column) {
        if (column > 0) {
            text += QLatin1Char('\t');
        }
        text += cellText(column);
    }
    text += QLatin1Char('\n');
}

}  // namespace

QString tableText(const QAbstractItemModel& model) {
    const int rows = model.rowCount();
    const int columns = model.columnCount();
    QString text;
    text.reserve((qsizetype{rows} + 1) * columns * kUnitsPerCell);
    appendLine(text, columns, [&](int column) {
        return model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    });
    for (int row = 0; row < rows; ++row) {
        appendLine(text, columns,
                   [&](int column) { return model.index(row, column).data().toString(); });
    }
    return text;
}

}  // namespace velmora

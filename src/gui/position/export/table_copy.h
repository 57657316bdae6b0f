#pragma once

#include <QString>

class QAbstractItemModel;
class QItemSelectionModel;

namespace velmora {

// A table of the position window as text for the clipboard: the column headers, then the rows,
// the texts the cells show, separated by tabs; every line ends with "\n", which spreadsheets take
// as the end of a row. A tab or a line break inside a text becomes a space, so that the cells stay
// in their columns. With `rowHeaders` each line begins with the row's header (the corner empty),
// as in the dates x prices table, whose rows are named by their dates.
QString tableClipboardText(const QAbstractItemModel& model, bool rowHeaders = false);

// The same for the selected cells alone: the rows and columns that hold a selected cell, in
// their order, with their headers; the whole table when nothing is selected.
QString tableClipboardText(const QAbstractItemModel& model, const QItemSelectionModel* selection,
                           bool rowHeaders = false);

// Puts the text on the clipboard (and, on X11, in the selection that a middle click pastes).
void copyTableToClipboard(const QAbstractItemModel& model, const QItemSelectionModel* selection,
                          bool rowHeaders = false);

}  // namespace velmora

#pragma once

#include <QString>

class QAbstractItemModel;

namespace velmora {

// A model's texts as a table for the clipboard: the column headers, then every row (not only
// those on screen), the texts the cells show, tab-separated; every line ends with "\n", which
// spreadsheets take as the end of a row (Qt writes "\r\n" on the clipboard of systems that want
// it).
QString tableText(const QAbstractItemModel& model);

}  // namespace velmora

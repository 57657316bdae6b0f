#pragma once

#include <QString>

class QWidget;

namespace velmora {

// What the position window asks a file for: the dialog's title and object name, its filter
// ("Позиции Velmora (*.json);;Все файлы (*)"), the suffix a name without one gets, whether the file
// is to be written, and where the dialog starts (a folder, or a file whose folder it opens and,
// when writing, whose name it offers).
struct FileQuestion {
    QString title;
    QString objectName;
    QString filter;
    QString suffix;
    bool saving = false;
    QString start;
};

// The file dialog in Russian, run as every modal window of the program is; the chosen file, or
// empty when the user cancelled.
QString askForFile(QWidget* owner, const FileQuestion& question);

// Where an export of the position at `positionPath` is offered: beside the position's file (in the
// home folder for a position that has none), named after it with `what` and the suffix:
// "/книга/calendar-график.png" for calendar.json (or calendar.velmora.json).
QString exportStart(const QString& positionPath, const QString& what, const QString& suffix);

}  // namespace velmora

/*
 * Puts finished bytes in a file through replaceFileAtomically and turns a failure into a text for
 * the user.
 */
#include "gui/position/export/export_file.h"

#include <QCoreApplication>
#include <string>

#include <QFileInfo>

#include "position/atomic_file.h"
#include "settings/qt_text.h"

namespace velmora {

bool writeExportFile(const QString& path, std::string_view bytes, QString& message) {
    if (path.isEmpty()) {
        message = QCoreApplication::translate("PositionWindow", "не указано имя файла");
        return false;
    }
    std::u16string reason;
    if (!replaceFileAtomically(nativePath(path), bytes, reason)) {
        // The message has the file's name without its folder, then the reason.
        message = QFileInfo(path).fileName() + QStringLiteral(": ") + toQString(reason);
        return false;
    }
    return true;
}

}  // namespace velmora

/*
 * Sets up and runs one modal file dialog from a question, and builds the path an export dialog can
 * start at. The question's saving flag decides the accept mode, the file mode, the button's text
 * and whether a file name is offered. A path from exportStart fits the question's start: it names
 * a file, so the dialog opens its folder and offers its name when saving.
 */
#include "gui/position/shared/file_dialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "gui/widgets/modal_run.h"
#include "gui/widgets/qt_texts.h"

namespace velmora {

QString askForFile(QWidget* owner, const FileQuestion& question) {
    // Declared before the dialog, so it is destroyed after it and covers the dialog's whole life.
    const QtTextsInRussian russian;
    QFileDialog dialog(owner, question.title);
    dialog.setObjectName(question.objectName);
    dialog.setNameFilter(question.filter);
    dialog.setAcceptMode(question.saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(question.saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(question.suffix);
    dialog.setLabelText(QFileDialog::LookIn,
                        QCoreApplication::translate("PositionWindow", "Папка:"));
    dialog.setLabelText(QFileDialog::FileName,
                        QCoreApplication::translate("PositionWindow", "Имя файла:"));
    dialog.setLabelText(QFileDialog::FileType,
                        QCoreApplication::translate("PositionWindow", "Тип файлов:"));
    dialog.setLabelText(QFileDialog::Accept,
                        question.saving ? QCoreApplication::translate("PositionWindow", "Сохранить")
                                        : QCoreApplication::translate("PositionWindow", "Открыть"));
    dialog.setLabelText(QFileDialog::Reject,
                        QCoreApplication::translate("PositionWindow", "Отмена"));
    if (!question.start.isEmpty()) {
        const QFileInfo info(question.start);
        if (info.isDir()) {
            dialog.setDirectory(info.absoluteFilePath());
        } else {
            // A start that is no existing folder is taken as a file, which need not exist yet: its
            // parent folder opens.
            dialog.setDirectory(info.absolutePath());
            if (question.saving) {
                dialog.selectFile(info.fileName());
            }
        }
    }
    if (runModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return QString();
    }
    return dialog.selectedFiles().constFirst();
}

QString exportStart(const QString& positionPath, const QString& what, const QString& suffix) {
    QString folder = QDir::homePath();
    QString base = QCoreApplication::translate("PositionWindow", "позиция");
    if (!positionPath.isEmpty()) {
        const QFileInfo info(positionPath);
        folder = info.absolutePath();
        base = info.completeBaseName();
        // completeBaseName drops only the last suffix, so calendar.velmora.json arrives as
        // "calendar.velmora"; the 8 characters of ".velmora" go too.
        if (base.endsWith(QStringLiteral(".velmora"))) {
            base.chop(8);
        }
        // A file named just ".velmora.json" leaves nothing after the cut.
        if (base.isEmpty()) {
            base = QCoreApplication::translate("PositionWindow", "позиция");
        }
    }
    return QDir(folder).filePath(base + u'-' + what + u'.' + suffix);
}

}  // namespace velmora

// The position window's files: new, open, save, save as, and the question before unsaved
// changes are set aside.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include "gui/position/file_dialog.h"
#include "gui/position/position_document.h"
#include "gui/position/position_figures.h"
#include "gui/position/position_texts.h"
#include "gui/position/position_window.h"
#include "gui/position/window_settings.h"
#include "gui/widgets/message_box.h"
#include "gui/widgets/modal_run.h"
#include "position/position_file.h"
#include "settings/qt_text.h"

namespace velmora {
namespace {

// The double semicolon separates the two filters; the second lets a file with another extension be
// picked.
const QString kFileFilter =
    QStringLiteral("Позиции Velmora (*.json);;Все файлы (*)");
constexpr int kShownMessages = 12;

// One message to a line, cut at kShownMessages: 15 messages give 12 lines and then "… и ещё 3",
// while exactly 12 give no closing line. An empty list gives an empty text.
QString messagesText(const std::vector<std::u16string>& messages) {
    QStringList lines;
    for (std::size_t i = 0; i < messages.size() && i < kShownMessages; ++i) {
        lines << QString::fromStdU16String(messages[i]);
    }
    if (messages.size() > kShownMessages) {
        lines << QStringLiteral("… и ещё %1").arg(messages.size() - kShownMessages);
    }
    return lines.join(QStringLiteral("\r\n"));
}

// The position file to open or to save, starting at `start`.
QString askForPositionFile(QWidget* owner, bool saving, const QString& start) {
    // An empty result means that no file was chosen; openFile() and saveAs() both return false on
    // it.
    return askForFile(owner, {saving ? QStringLiteral("Сохранить позицию")
                                     : QStringLiteral("Открыть позицию"),
                              saving ? QStringLiteral("saveDialog") : QStringLiteral("openDialog"),
                              kFileFilter, QStringLiteral("json"), saving, start});
}

}  // namespace

// True when the caller may replace the position. The methods that replace it ask here before they
// touch the document or the recovery writer, so a false leaves both as they are.
bool PositionWindow::maySetAside() {
    if (!document_->isModified()) {
        return true;
    }
    const QString name = document_->path().isEmpty() ? QStringLiteral("новую позицию")
                                                     : QFileInfo(document_->path()).fileName();
    QMessageBox box(this);
    box.setObjectName(QStringLiteral("unsavedQuestion"));
    box.setWindowTitle(QStringLiteral("Velmora"));
    box.setIcon(QMessageBox::Question);
    box.setText(QStringLiteral("Сохранить изменения в «%1»?").arg(name));
    box.setInformativeText(QStringLiteral("Несохранённые изменения будут потеряны."));
    QPushButton* saveButton = box.addButton(QStringLiteral("&Сохранить"), QMessageBox::AcceptRole);
    saveButton->setObjectName(QStringLiteral("save"));
    QPushButton* discard = box.addButton(QStringLiteral("&Не сохранять"), QMessageBox::DestructiveRole);
    discard->setObjectName(QStringLiteral("discard"));
    QPushButton* cancel = box.addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancel"));
    box.setDefaultButton(saveButton);
    // Enter saves and Escape cancels, so neither key discards the changes.
    box.setEscapeButton(cancel);
    runModal(box);
    // A save that fails, or whose file dialog is cancelled, returns false here, and the caller
    // then keeps the unsaved position instead of replacing it.
    if (box.clickedButton() == saveButton) {
        return save();
    }
    return box.clickedButton() == discard;
}

bool PositionWindow::newFile() {
    if (!maySetAside()) {
        return false;
    }
    // Set before refreshNow() wherever a position is replaced, so that the refresh already sees
    // it.
    freshDate_ = true;
    document_->reset(newPosition_(), QString(), true);
    refreshNow();
    status_->setText(QStringLiteral("Новая позиция"));
    return true;
}

// The question comes before the file dialog, and load() is then told not to ask, so the user
// answers once.
bool PositionWindow::openFile() {
    if (!maySetAside()) {
        return false;
    }
    const QStringList recent = readWindowSettings().recentFiles;
    // The dialog starts at the current file, else at the most recent one; value(0) gives an empty
    // string when the list is empty.
    const QString path =
        askForPositionFile(this, false, document_->path().isEmpty() ? recent.value(0) : document_->path());
    if (path.isEmpty()) {
        return false;
    }
    return load(path, false);
}

bool PositionWindow::openPath(const QString& path) {
    return load(path, true);
}

// The file is read first: a file that cannot be read leaves everything as it was, unasked.
bool PositionWindow::load(const QString& path, bool ask) {
    // Read into a local, so a file that fails halfway cannot leave part of itself in the document.
    Position position;
    std::vector<std::u16string> messages;
    if (!readPositionFile(nativePath(path), position, messages)) {
        showMessageBox(this,
                       QStringLiteral("Не удаётся открыть «%1»:\r\n").arg(QFileInfo(path).fileName()) +
                           messagesText(messages),
                       QStringLiteral("Velmora"));
        return false;
    }
    if (ask && !maySetAside()) {
        return false;
    }
    // Made absolute so that a later save and the recent files do not depend on the working
    // directory.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    freshDate_ = true;
    document_->reset(position, absolute, true);
    refreshNow();
    rememberFile(absolute);
    status_->setText(QStringLiteral("Открыт ") + QDir::toNativeSeparators(absolute));
    return true;
}

// The empty path and the false passed to reset() make this an unsaved position without a file:
// save() goes on to saveAs(), and replacing the position brings the question.
bool PositionWindow::showUnsaved(const Position& position) {
    if (!maySetAside()) {
        return false;
    }
    freshDate_ = true;
    document_->reset(position, QString(), false);
    refreshNow();
    status_->setText(QStringLiteral("Новая позиция из комбинации: не сохранена"));
    return true;
}

bool PositionWindow::restoreCopy(const RecoveryCopy& copy, const QString& path) {
    if (!maySetAside()) {
        return false;
    }
    // adopt() forgets any state still waiting to be copied, so it goes before the reset that
    // brings in the restored position.
    recovery_.adopt(path, copy);
    freshDate_ = true;
    // An empty name stays empty instead of being made absolute, so a copy of a position that never
    // had a file is saved through saveAs(). The false marks the restored state as unsaved even
    // when it has a file.
    const QString file = QString::fromUtf8(copy.file);
    document_->reset(copy.position, file.isEmpty() ? QString() : QFileInfo(file).absoluteFilePath(),
                     false);
    refreshNow();
    status_->setText(QStringLiteral("Восстановлено из копии от %1: не сохранено")
                         .arg(QString::fromStdU16String(shownDateTime(copy.copied))));
    return true;
}

bool PositionWindow::save() {
    if (document_->path().isEmpty()) {
        return saveAs();
    }
    return saveTo(document_->path());
}

bool PositionWindow::saveAs() {
    // The current file is suggested, or a default name in the home folder for a position without
    // one.
    const QString start = document_->path().isEmpty()
                              ? QDir(QDir::homePath()).filePath(QStringLiteral("позиция.json"))
                              : document_->path();
    const QString path = askForPositionFile(this, true, start);
    if (path.isEmpty()) {
        return false;
    }
    return saveTo(path);
}

// The document is marked saved only after the write succeeded. On a failure it stays modified
// under its former path, and the false travels through save() to maySetAside().
bool PositionWindow::saveTo(const QString& path) {
    std::vector<std::u16string> messages;
    if (!writePositionFile(nativePath(path), document_->position(), messages)) {
        showMessageBox(this,
                       QStringLiteral("Не удаётся сохранить «%1»:\r\n").arg(QFileInfo(path).fileName()) +
                           messagesText(messages),
                       QStringLiteral("Velmora"));
        return false;
    }
    const QString absolute = QFileInfo(path).absoluteFilePath();
    document_->markSaved(absolute);
    rememberFile(absolute);
    status_->setText(QStringLiteral("Сохранён ") + QDir::toNativeSeparators(absolute));
    return true;
}

}  // namespace velmora

/*
 * Carries the window's position between the document and its files, asking the user before unsaved
 * changes or another program's bytes are lost. What replaces the position passes maySetAside
 * first, except startOver, then resets the document and emits replaced() before the status text.
 * Saving ends in saveTo, which compares the file with the version kept in the document, writes it,
 * and records the new path and version. A false result means that the user cancelled or that
 * reading or writing failed, and callers stop on it.
 */
#include "gui/position/document/file_controller.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

#include "gui/position/document/file_version.h"
#include "gui/position/document/position_document.h"
#include "gui/position/recovery/recovery.h"
#include "gui/position/shared/file_dialog.h"
#include "gui/position/shared/position_figures.h"
#include "gui/position/window/window_settings.h"
#include "gui/widgets/message_box.h"
#include "gui/widgets/modal_run.h"
#include "position/atomic_file.h"
#include "position/position_file.h"
#include "settings/qt_text.h"

namespace velmora {
namespace {

QString fileFilterText() {
    return QCoreApplication::translate("PositionWindow", "Позиции Velmora (*.json);;Все файлы (*)");
}

constexpr int kShownMessages = 12;

// Keeps a message box to a readable height: of 15 messages the first 12 are listed and the last
// line counts the other 3.
QString messagesText(const std::vector<std::u16string>& messages) {
    QStringList lines;
    for (std::size_t i = 0; i < messages.size() && i < kShownMessages; ++i) {
        lines << QString::fromStdU16String(messages[i]);
    }
    if (messages.size() > kShownMessages) {
        lines << QCoreApplication::translate("PositionWindow", "… и ещё %1")
                     .arg(messages.size() - kShownMessages);
    }
    return lines.join(QStringLiteral("\r\n"));
}

// The position file to open or to save, starting at `start`.
QString askForPositionFile(QWidget* owner, bool saving, const QString& start) {
    return askForFile(owner,
                      {saving ? QCoreApplication::translate("PositionWindow", "Сохранить позицию")
                              : QCoreApplication::translate("PositionWindow", "Открыть позицию"),
                       saving ? QStringLiteral("saveDialog") : QStringLiteral("openDialog"),
                       fileFilterText(), QStringLiteral("json"), saving, start});
}

// One answer of a question: its button's text, role and object name.
struct Answer {
    QString text;
    QMessageBox::ButtonRole role;
    const char* name;
};

// A question about the window's file with three answers, the last one also Esc's: the index of
// the answer chosen, the last when the box was closed otherwise.
int askQuestion(QWidget& owner, const char* name, QMessageBox::Icon icon, const QString& text,
                const QString& informative, const std::array<Answer, 3>& answers,
                std::size_t byDefault) {
    QMessageBox box(&owner);
    box.setObjectName(QString::fromLatin1(name));
    box.setWindowTitle(QStringLiteral("Velmora"));
    box.setIcon(icon);
    box.setText(text);
    box.setInformativeText(informative);
    std::array<QPushButton*, 3> buttons{};
    for (std::size_t i = 0; i < answers.size(); ++i) {
        buttons[i] = box.addButton(answers[i].text, answers[i].role);
        buttons[i]->setObjectName(QString::fromLatin1(answers[i].name));
    }
    box.setDefaultButton(buttons[byDefault]);
    // Esc and the title bar's close button count as a click on this button, so the last answer has
    // to be the harmless one; both callers put cancel there.
    box.setEscapeButton(buttons.back());
    runModal(box);
    // The index follows the order of `answers`, which the callers rely on. With no clicked button
    // the search finds nothing and 2, the last answer, is returned.
    const auto chosen = std::find(buttons.begin(), buttons.end(), box.clickedButton());
    return chosen == buttons.end() ? 2 : static_cast<int>(chosen - buttons.begin());
}

}  // namespace

FileController::FileController(PositionDocument& document, RecoveryWriter& recovery,
                               PositionSource newPosition, QWidget& owner)
    : document_(document),
      recovery_(recovery),
      newPosition_(std::move(newPosition)),
      owner_(owner) {}

// The menu is kept by pointer and filled again after each file opened or saved, so it must live as
// long as this controller uses it. Without this call the recent files are still written to the
// settings, only no menu shows them.
void FileController::keepRecentFiles(QMenu& menu) {
    recentMenu_ = &menu;
    fillRecentMenu();
}

void FileController::fillRecentMenu() {
    recentMenu_->clear();
    const QStringList files = readWindowSettings().recentFiles;
    int number = 1;
    for (const QString& path : files) {
        // The number carries the mnemonic, and an ampersand in the file name is doubled so that it
        // is shown rather than taken for a second one: the first item for "a&b.json" has the text
        // "&1 a&&b.json".
        QAction* item = recentMenu_->addAction(QStringLiteral("&%1 %2").arg(number++).arg(
            QFileInfo(path).fileName().replace(u'&', QStringLiteral("&&"))));
        item->setToolTip(path);
        item->setData(path);
        // The path is captured by copy because the list it comes from is gone by the time the item
        // is clicked.
        connect(item, &QAction::triggered, this, [this, path] { openPath(path); });
    }
    recentMenu_->setEnabled(!files.isEmpty());
}

void FileController::rememberFile(const QString& path) {
    writeRecentFiles(withRecentFile(readWindowSettings().recentFiles, path));
    if (recentMenu_ != nullptr) {
        fillRecentMenu();
    }
}

// True means that the present position may be replaced. Choosing not to save changes nothing here:
// the document stays modified until the caller resets it.
bool FileController::maySetAside() {
    if (!document_.isModified()) {
        return true;
    }
    const QString name = document_.path().isEmpty()
                             ? QCoreApplication::translate("PositionWindow", "новую позицию")
                             : QFileInfo(document_.path()).fileName();
    const int answer = askQuestion(
        owner_, "unsavedQuestion", QMessageBox::Question,
        QCoreApplication::translate("PositionWindow", "Сохранить изменения в «%1»?").arg(name),
        QCoreApplication::translate("PositionWindow", "Несохранённые изменения будут потеряны."),
        {{{QCoreApplication::translate("PositionWindow", "&Сохранить"), QMessageBox::AcceptRole,
           "save"},
          {QCoreApplication::translate("PositionWindow", "&Не сохранять"),
           QMessageBox::DestructiveRole, "discard"},
          {QCoreApplication::translate("PositionWindow", "Отмена"), QMessageBox::RejectRole,
           "cancel"}}},
        0);
    // Saving can itself be cancelled in the file dialog or fail on writing; its false is passed
    // on, so that the position is not replaced while its changes are still unsaved.
    if (answer == 0) {
        return save();
    }
    return answer == 1;
}

// The default answer is 1, saving under another name, so that Enter pressed in haste does not
// overwrite the other program's bytes.
FileController::ChangedFileAnswer FileController::askAboutChangedFile() {
    const int answer =
        askQuestion(owner_, "changedFileQuestion", QMessageBox::Warning,
                    QCoreApplication::translate(
                        "PositionWindow", "Файл «%1» изменён после того, как был открыт здесь.")
                        .arg(QFileInfo(document_.path()).fileName()),
                    QCoreApplication::translate(
                        "PositionWindow",
                        "Его записала другая программа или Velmora на другом компьютере. "
                        "Перезаписать его этой позицией? То, что в нём теперь, будет потеряно."),
                    {{{QCoreApplication::translate("PositionWindow", "&Перезаписать"),
                       QMessageBox::DestructiveRole, "overwrite"},
                      {QCoreApplication::translate("PositionWindow", "Сохранить &как..."),
                       QMessageBox::AcceptRole, "saveAs"},
                      {QCoreApplication::translate("PositionWindow", "Отмена"),
                       QMessageBox::RejectRole, "cancel"}}},
                    1);
    return answer == 0   ? ChangedFileAnswer::overwrite
           : answer == 1 ? ChangedFileAnswer::saveAs
                         : ChangedFileAnswer::cancel;
}

bool FileController::newFile() {
    if (!maySetAside()) {
        return false;
    }
    document_.reset(newPosition_(), QString(), true);
    Q_EMIT replaced();
    Q_EMIT status(QCoreApplication::translate("PositionWindow", "Новая позиция"));
    return true;
}

// Unlike newFile, asks nothing and emits neither replaced() nor status(): unsaved changes are
// dropped, and whatever depends on those signals is left to the caller.
void FileController::startOver() {
    document_.reset(newPosition_(), QString(), true);
}

bool FileController::openFile() {
    if (!maySetAside()) {
        return false;
    }
    const QStringList recent = readWindowSettings().recentFiles;
    // The dialog starts at the open file, else at the most recent one; value(0) gives an empty
    // string when there are no recent files.
    const QString path = askForPositionFile(
        &owner_, false, document_.path().isEmpty() ? recent.value(0) : document_.path());
    if (path.isEmpty()) {
        return false;
    }
    // The question was already put before the file dialog, so load must not ask it a second time.
    return load(path, false);
}

bool FileController::openPath(const QString& path) {
    return load(path, true);
}

// The file is read first: a file that cannot be read leaves everything as it was, unasked. The
// bytes read are the version a later save compares the file with.
bool FileController::load(const QString& path, bool ask) {
    Position position;
    std::vector<std::u16string> messages;
    std::string bytes;
    std::u16string why;
    const bool read = readWholeFile(nativePath(path), kMaxPositionFileBytes, bytes, why);
    if (!read) {
        messages = {why};
    }
    // The parser runs only on bytes that were read; after a failed read, `messages` already holds
    // the reason, and both failures share one message box.
    if (!read || !readPositionText(bytes, position, messages)) {
        showMessageBox(&owner_,
                       QCoreApplication::translate("PositionWindow", "Не удаётся открыть «%1»:\r\n")
                               .arg(QFileInfo(path).fileName()) +
                           messagesText(messages),
                       QStringLiteral("Velmora"));
        return false;
    }
    if (ask && !maySetAside()) {
        return false;
    }
    // The path is stored in absolute form because saveTo recognises the document's own file by
    // comparing absolute paths as strings.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    document_.reset(position, absolute, true, fileVersionOf(bytes));
    Q_EMIT replaced();
    // Reached only after a successful load, so a file that could not be opened does not enter the
    // recent list.
    rememberFile(absolute);
    Q_EMIT status(QCoreApplication::translate("PositionWindow", "Открыт ") +
                  QDir::toNativeSeparators(absolute));
    return true;
}

bool FileController::showUnsaved(const Position& position) {
    if (!maySetAside()) {
        return false;
    }
    // With an empty path the next save() goes to saveAs and asks for a name. The third argument is
    // false here and in restoreCopy, whose status texts call the position unsaved, and true in
    // newFile, startOver and load.
    document_.reset(position, QString(), false);
    Q_EMIT replaced();
    Q_EMIT status(
        QCoreApplication::translate("PositionWindow", "Новая позиция из комбинации: не сохранена"));
    return true;
}

bool FileController::restoreCopy(const RecoveryCopy& copy, const QString& path) {
    if (!maySetAside()) {
        return false;
    }
    // Done only once the user has agreed, so a cancelled question leaves both the recovery writer
    // and the document as they were.
    recovery_.adopt(path, copy);
    const QString file = QString::fromUtf8(copy.file);
    // The version comes from the copy, not from the file as it is now: if the file was changed
    // after that version, the next save to it finds the difference and asks. A copy of a position
    // without a file keeps an empty path.
    document_.reset(copy.position, file.isEmpty() ? QString() : QFileInfo(file).absoluteFilePath(),
                    false, copy.fileVersion);
    Q_EMIT replaced();
    Q_EMIT status(
        QCoreApplication::translate("PositionWindow", "Восстановлено из копии от %1: не сохранено")
            .arg(QString::fromStdU16String(shownDateTime(copy.copied))));
    return true;
}

bool FileController::save() {
    if (document_.path().isEmpty()) {
        return saveAs();
    }
    return saveTo(document_.path());
}

bool FileController::saveAs() {
    const QString start =
        document_.path().isEmpty()
            ? QDir(QDir::homePath())
                  .filePath(QCoreApplication::translate("PositionWindow", "позиция.json"))
            : document_.path();
    const QString path = askForPositionFile(&owner_, true, start);
    if (path.isEmpty()) {
        return false;
    }
    return saveTo(path);
}

// The position's own file is compared with what it held when it was read or saved here: bytes
// that another program (or this one from another home) put there since are never replaced
// unasked.
bool FileController::saveTo(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // Only the document's own path has a version to compare with; a different file picked in
    // saveAs skips this question. Picking the same file there leads back to the check.
    if (absolute == document_.path() &&
        fileChangeSince(absolute, document_.fileVersion()) == FileChange::changed) {
        switch (askAboutChangedFile()) {
            case ChangedFileAnswer::overwrite: break;
            // saveAs calls saveTo again with the path chosen, and its result stands for this save
            // as well.
            case ChangedFileAnswer::saveAs: return saveAs();
            case ChangedFileAnswer::cancel: return false;
        }
    }
    std::vector<std::u16string> messages;
    // On failure the function returns before markSaved, so the document keeps its former path and
    // version, and maySetAside does not let the position go.
    if (!writePositionFile(nativePath(path), document_.position(), messages)) {
        showMessageBox(
            &owner_,
            QCoreApplication::translate("PositionWindow", "Не удаётся сохранить «%1»:\r\n")
                    .arg(QFileInfo(path).fileName()) +
                messagesText(messages),
            QStringLiteral("Velmora"));
        return false;
    }
    // The version is taken from the position's text without reading the file back, so a write by
    // another program straight after this one still shows as a change. This needs positionText to
    // give exactly the bytes that writePositionFile puts in the file; otherwise the next save
    // would ask about a change nobody made.
    document_.markSaved(absolute, fileVersionOf(positionText(document_.position())));
    rememberFile(absolute);
    Q_EMIT status(QCoreApplication::translate("PositionWindow", "Сохранён ") +
                  QDir::toNativeSeparators(absolute));
    return true;
}

}  // namespace velmora

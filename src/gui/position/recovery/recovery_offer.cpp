#include "gui/position/recovery/recovery_offer.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#include "gui/position/window/position_entry.h"
#include "gui/position/shared/position_texts.h"
#include "gui/position/window/position_window.h"
#include "gui/position/recovery/recovery.h"
#include "gui/widgets/modal_run.h"
#include "position/recovery_file.h"
#include "settings/qt_text.h"

namespace velmora {
namespace {

constexpr int kShownMessages = 3;

enum class Answer { restore, later, remove };

QString momentText(const QDateTime& moment) {
    return moment.toString(QStringLiteral("dd.MM.yyyy в hh:mm:ss"));
}

Answer ask(QWidget* parent, const QString& text, const QString& details, bool readable) {
    QMessageBox box(parent);
    box.setObjectName(QStringLiteral("recoveryQuestion"));
    box.setWindowTitle(QStringLiteral("Velmora — восстановление"));
    box.setIcon(readable ? QMessageBox::Question : QMessageBox::Warning);
    box.setText(text);
    box.setInformativeText(details);
    QPushButton* restore = nullptr;
    if (readable) {
        restore = box.addButton(QStringLiteral("&Восстановить"), QMessageBox::AcceptRole);
        restore->setObjectName(QStringLiteral("restore"));
    }
    QPushButton* later = box.addButton(QStringLiteral("&Позже"), QMessageBox::RejectRole);
    later->setObjectName(QStringLiteral("later"));
    QPushButton* remove = box.addButton(QStringLiteral("&Удалить копию"), QMessageBox::DestructiveRole);
    remove->setObjectName(QStringLiteral("remove"));
    box.setDefaultButton(restore != nullptr ? restore : later);
    box.setEscapeButton(later);
    runModal(box);
    if (restore != nullptr && box.clickedButton() == restore) {
        return Answer::restore;
    }
    return box.clickedButton() == remove ? Answer::remove : Answer::later;
}

}  // namespace

bool offerRecoveryCopies(QWidget* parent, const QString& folder) {
    const QString place = folder.isEmpty() ? recoveryFolder() : folder;
    removeLeftovers(place);
    const QString own = hasPositionWindow() ? positionWindow().recovery().path() : QString();
    for (const QString& path : recoveryCopies(place)) {
        if (path == own) {
            continue;
        }
        RecoveryCopy copy;
        std::vector<std::u16string> messages;
        if (!readRecoveryFile(nativePath(path), copy, messages)) {
            QStringList lines;
            for (std::size_t i = 0; i < messages.size() && i < kShownMessages; ++i) {
                lines << QString::fromStdU16String(messages[i]);
            }
            const Answer answer = ask(
                parent, QStringLiteral("Копия несохранённой позиции повреждена и не может быть восстановлена."),
                QStringLiteral("Файл %1 от %2:\n%3")
                    .arg(QDir::toNativeSeparators(path), momentText(QFileInfo(path).lastModified()),
                         lines.join(u'\n')),
                false);
            if (answer == Answer::remove) {
                QFile::remove(path);
            }
            continue;
        }
        const QString file = QString::fromUtf8(copy.file);
        const QString name = file.isEmpty() ? QStringLiteral("новой позиции")
                                            : QStringLiteral("«%1»").arg(QFileInfo(file).fileName());
        const QDateTime copied(toQDateTime(copy.copied));
        const Answer answer = ask(
            parent, QStringLiteral("Восстановить несохранённые изменения %1?").arg(name),
            QStringLiteral("Velmora закрылась, не сохранив их. Копия сделана %1%2.")
                .arg(momentText(copied),
                     file.isEmpty() ? QString()
                                    : QStringLiteral(", файл %1").arg(QDir::toNativeSeparators(file))),
            true);
        if (answer == Answer::remove) {
            QFile::remove(path);
        } else if (answer == Answer::restore && restorePositionCopy(copy, path)) {
            return true;
        }
    }
    return false;
}

}  // namespace velmora

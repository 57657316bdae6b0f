/*
 * Offers the copies of earlier runs at the start: checks the folder, clears leftovers, describes
 * each copy that is not in use, asks one question and carries out the answer. Between listing and
 * answering another run may take a copy, so removing and restoring each try its lock again instead
 * of relying on the first look. The paths and the entries are built side by side, so an index in
 * the answer fits both.
 */
#include "gui/position/recovery/recovery_offer.h"

#include <QCoreApplication>
#include <cstdio>
#include <optional>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "gui/position/recovery/recovery.h"
#include "gui/position/recovery/recovery_dialog.h"
#include "gui/position/shared/position_texts.h"
#include "gui/position/window/position_entry.h"
#include "platform/words.h"
#include "position/file_lock.h"
#include "position/recovery_file.h"
#include "settings/qt_text.h"

namespace velmora {
namespace {

constexpr int kShownMessages = 3;

QString momentText(const QDateTime& moment) {
    return moment.toString(QCoreApplication::translate("PositionWindow", "dd.MM.yyyy в hh:mm:ss"));
}

// A copy whose lock another run holds: it is that run's, in use.
bool inUse(const QString& copy) {
    // Just heldElsewhere counts as in use: a copy whose lock cannot be taken for some other reason
    // is still listed.
    FileLock lock;
    return lock.take(nativePath(recoveryLockOf(copy)), false) == FileLock::Taken::heldElsewhere;
}

std::optional<RecoveryCopy> readCopy(const QString& path, std::vector<std::u16string>& messages) {
    RecoveryCopy copy;
    if (!readRecoveryFile(nativePath(path), copy, messages)) {
        return std::nullopt;
    }
    return copy;
}

// Builds the row for one copy. A damaged copy has no readable time of its own, so the file's
// modification time stands in, and the details give the path and the first few messages, joined by
// semicolons.
RecoveryEntry entryOf(const QString& path) {
    std::vector<std::u16string> messages;
    const std::optional<RecoveryCopy> copy = readCopy(path, messages);
    if (!copy) {
        QStringList lines;
        for (std::size_t i = 0; i < messages.size() && i < kShownMessages; ++i) {
            lines << QString::fromStdU16String(messages[i]);
        }
        return {false, QCoreApplication::translate("PositionWindow", "повреждена"),
                momentText(QFileInfo(path).lastModified()),
                QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path),
                                             lines.join(QStringLiteral("; ")))};
    }
    // An empty file means the position was never saved. For /tmp/calendar.json the name is
    // «calendar.json» and the details hold the whole path.
    const QString file = QString::fromUtf8(copy->file);
    return {true,
            file.isEmpty() ? QCoreApplication::translate("PositionWindow", "новой позиции")
                           : QStringLiteral("«%1»").arg(QFileInfo(file).fileName()),
            momentText(toQDateTime(copy->copied)),
            file.isEmpty() ? QCoreApplication::translate("PositionWindow", "не сохранялась")
                           : QDir::toNativeSeparators(file)};
}

// Removed on the user's word, unless another run has taken it meanwhile.
void removeOffered(const QString& path) {
    FileLock lock;
    if (lock.take(nativePath(recoveryLockOf(path)), false) == FileLock::Taken::heldElsewhere) {
        return;
    }
    // The copy goes before its lock file, so that a lock taken here covers the copy until it is
    // gone.
    QFile::remove(path);
    lock.removeFile();
}

// Read again under its lock, so that a copy another run took meanwhile is left to it; the window's
// recovery writer takes the lock over.
bool restoreOffered(const QString& path) {
    std::optional<RecoveryCopy> copy;
    {
        FileLock lock;
        // Stricter than removal: any result but yes gives the restore up.
        if (lock.take(nativePath(recoveryLockOf(path)), true) != FileLock::Taken::yes) {
            return false;
        }
        std::vector<std::u16string> messages;
        copy = readCopy(path, messages);
    }
    // The block above has ended, and this run's lock object with it, before the window is asked to
    // show the copy; otherwise the recovery writer would meet a lock still held here. A copy that
    // has become unreadable since the question gives false.
    return copy && restorePositionCopy(*copy, path);
}

}  // namespace

bool offerRecoveryCopies(QWidget* parent, const QString& folder) {
    const QString place = folder.isEmpty() ? recoveryFolder() : folder;
    // exists follows links and is false for a broken one, so the link test sends that case on to
    // the folder check. A folder that is simply missing means no copies, and nothing is said.
    if (!QFileInfo::exists(place) && !QFileInfo(place).isSymLink()) {
        return false;
    }
    if (QString problem; !checkRecoveryFolder(place, problem)) {
        std::fprintf(stderr,
                     sayUtf8("PositionWindow",
                             "velmora: %s; копии для восстановления не пишутся и не предлагаются\n")
                         .c_str(),
                     problem.toUtf8().constData());
        return false;
    }
    removeLeftovers(place);
    QStringList paths;
    std::vector<RecoveryEntry> entries;
    for (const QString& path : recoveryCopies(place)) {
        if (!inUse(path)) {
            paths << path;
            entries.push_back(entryOf(path));
        }
    }
    // With no entries this returns at once without a window, and the steps below do nothing.
    const RecoveryChoice choice = askAboutCopies(parent, entries);
    for (const int removed : choice.removed) {
        removeOffered(paths[removed]);
    }
    return choice.restore >= 0 && restoreOffered(paths[choice.restore]);
}

}  // namespace velmora

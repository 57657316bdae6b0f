/*
 * Keeps a copy of the unsaved position on disk, in a folder closed to other users, so that it can
 * be restored later. keep() only stores the newest state and starts a timer; when that ends,
 * copyNow() serialises the state on the writer's own thread and posts a job, and perform() does
 * the file work on a worker. Each copy has a lock file beside it that tells other runs it is in
 * use. path_, onDisk_ and lastWritten_ belong to the writer's thread, while lock_ is shared with
 * the worker and needs lockMutex_. Removals must run after the writes posted before them.
 */
#include "gui/position/recovery/recovery.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

#include "platform/clock.h"
#include "position/atomic_file.h"
#include "position/file_lock.h"
#include "settings/qt_text.h"

namespace velmora {
namespace {

constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
constexpr QFile::Permissions kOthers = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                       QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
// A temporary file younger than this may belong to a write still going on in another run, so
// removeLeftovers() leaves it.
constexpr qint64 kLeftoverSeconds = 60;

// What tells two copies apart but their moment: a copy alike to the last one is not written.
std::string copyKey(const RecoveryCopy& copy) {
    // The copy's moment is left out on purpose: it differs at every call and would make each copy
    // look new. A missing file version counts as an empty hash.
    return positionText(copy.position) + '\n' + copy.file + '\n' +
           (copy.fileVersion ? copy.fileVersion->sha256 : std::string());
}

// The permissions as the octal mode shows them: 777, 755.
int modeOf(QFile::Permissions p) {
    // Qt keeps each class of permissions in its own hexadecimal digit: owner in bits 12 to 14,
    // group in 4 to 6, others in 0 to 2. For 0x7055 this gives 7, 5 and 5, that is octal 755; the
    // caller prints it in base 8.
    const auto bits = static_cast<int>(p.toInt());
    return ((bits >> 12) & 7) << 6 | ((bits >> 4) & 7) << 3 | (bits & 7);
}

// The lock file of the copy at the native path `copy`.
std::string lockPathOf(const std::string& copy) {
    return nativePath(recoveryLockOf(QFile::decodeName(QByteArray::fromStdString(copy))));
}

// The folders above the recovery folder that are missing, made for the user alone.
bool makeRecoveryParent(const QString& folder, QString& message) {
    // Goes up to the nearest folder that exists and makes the missing ones on the way back. With
    // only /a there, a call for /a/b/c makes /a/b and then /a/b/c. The root is its own parent,
    // which ends the recursion.
    const QString parent = QFileInfo(folder).absolutePath();
    if (parent != folder && !QFileInfo(parent).isDir() && !makeRecoveryParent(parent, message)) {
        return false;
    }
    // A failed mkdir is accepted when the folder is there after all, as when another run made it
    // in the meantime.
    if (!QDir().mkdir(folder, kOwnerOnly) && !QFileInfo(folder).isDir()) {
        message = QDir::toNativeSeparators(folder) +
                  QCoreApplication::translate("PositionWindow", ": не удалось создать папку");
        return false;
    }
    return true;
}

}  // namespace

QString recoveryFolder() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    // An unset variable gives an empty string, which is not absolute either, so both an unset and
    // a relative value fall back to the default under the home folder.
    if (!QDir::isAbsolutePath(state)) {
        state = QDir::homePath() + QStringLiteral("/.local/state");
    }
    return QDir::cleanPath(state + QStringLiteral("/Bravel/Quadrel"));
#else
    return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                           QStringLiteral("/Bravel/Quadrel"));
#endif
}

// True when the folder can hold copies; otherwise `message` says why. It never creates the folder,
// but may narrow its permissions.
bool checkRecoveryFolder(const QString& folder, QString& message) {
    const QString shown = QDir::toNativeSeparators(folder);
    const QFileInfo info(folder);
    if (!info.isDir()) {
        // A dangling link does not count as existing, so it is asked for separately and reported
        // as "не папка".
        message = shown + (info.exists() || info.isSymLink()
                               ? QCoreApplication::translate("PositionWindow", ": не папка")
                               : QCoreApplication::translate("PositionWindow", ": нет папки"));
        return false;
    }
#ifdef Q_OS_UNIX
    // Another user's folder, or one that others may write to, can hold what they put there (a
    // link in a copy's place) and let them read the copies: never used, as ssh never uses such
    // a folder of its own.
    if (info.ownerId() != static_cast<uint>(geteuid())) {
        message =
            shown + QCoreApplication::translate("PositionWindow", ": папка другого пользователя");
        return false;
    }
    if ((info.permissions() & (QFile::WriteGroup | QFile::WriteOther)) != QFile::Permissions()) {
        message = shown + QCoreApplication::translate("PositionWindow",
                                                      ": в папку могут писать другие (права %1)")
                              .arg(QString::number(modeOf(info.permissions()), 8));
        return false;
    }
#endif
    // On Unix only read and execute rights can be left here, since write rights were refused
    // above. A folder with 755 is narrowed to 700 and accepted; it is refused only if that change
    // fails.
    if ((info.permissions() & kOthers) != QFile::Permissions() &&
        !QFile::setPermissions(folder, kOwnerOnly)) {
        message = shown + QCoreApplication::translate("PositionWindow",
                                                      ": не удалось закрыть папку от других");
        return false;
    }
    return true;
}

bool makeRecoveryFolder(const QString& folder, QString& message) {
    const QFileInfo info(folder);
    // Whatever stands at the path already, a link included, has to pass the check; only a free
    // path gets a new folder.
    if (info.exists() || info.isSymLink()) {
        return checkRecoveryFolder(folder, message);
    }
    const QString parent = info.absolutePath();
    if (parent != folder && !QFileInfo(parent).isDir() && !makeRecoveryParent(parent, message)) {
        return false;
    }
    // Unlike in makeRecoveryParent(), a folder that appeared since the test above is an error
    // here, because it has not been through checkRecoveryFolder().
    if (!QDir().mkdir(folder, kOwnerOnly)) {
        message = QDir::toNativeSeparators(folder) +
                  QCoreApplication::translate("PositionWindow", ": не удалось создать папку");
        return false;
    }
    return true;
}

QStringList recoveryCopies(const QString& folder) {
    QStringList out;
    // Newest first, by modification time. The pattern must match the whole name, so lock files and
    // temporary files, which have more after ".json", are not listed.
    for (const QFileInfo& file : QDir(folder).entryInfoList(
             {QStringLiteral("recovery-*.json")}, QDir::Files | QDir::System, QDir::Time)) {
        out << file.absoluteFilePath();
    }
    return out;
}

QString recoveryLockOf(const QString& copy) {
    return copy + QStringLiteral(".lock");
}

void removeLeftovers(const QString& folder) {
    const QDateTime before = QDateTime::currentDateTime().addSecs(-kLeftoverSeconds);
    const QDir place(folder);
    for (const QFileInfo& file : place.entryInfoList({QStringLiteral("recovery-*.json.tmp-*")},
                                                     QDir::Files | QDir::System | QDir::Hidden)) {
        if (file.lastModified() < before) {
            QFile::remove(file.absoluteFilePath());
        }
    }
    for (const QFileInfo& file : place.entryInfoList({QStringLiteral("recovery-*.json.lock")},
                                                     QDir::Files | QDir::System | QDir::Hidden)) {
        // Cuts off the five characters of ".lock", the reverse of recoveryLockOf(); the two must
        // change together.
        const QString copy = file.absoluteFilePath().chopped(5);
        FileLock lock;
        // A lock file goes only when its copy is gone and no other run holds it. exists() follows
        // links and is false for a dangling one, hence the separate test for a link.
        if (!QFileInfo(copy).isSymLink() && !QFileInfo::exists(copy) &&
            lock.take(nativePath(file.absoluteFilePath()), false) == FileLock::Taken::yes) {
            lock.removeFile();
        }
    }
}

RecoveryWriter::RecoveryWriter(QObject* parent) : QObject(parent) {
    timer_.setSingleShot(true);
    timer_.setInterval(kDelay);
    connect(&timer_, &QTimer::timeout, this, &RecoveryWriter::copyNow);
}

// A copy or a removal still waiting is done before the writer goes.
RecoveryWriter::~RecoveryWriter() {
    // Posted jobs use this object, so it has to outlive them. A state still held back by the timer
    // is not posted here; finish() does that.
    tasks_.waitForDone();
}

void RecoveryWriter::setDelay(int milliseconds) {
    timer_.setInterval(std::max(milliseconds, 0));
}

void RecoveryWriter::keep(const Position& position, const QString& file,
                          const std::optional<FileVersion>& version) {
    position_ = position;
    file_ = file;
    fileVersion_ = version;
    // A running timer is not restarted, so steady editing cannot put the copy off for ever: it is
    // made one delay after the first change, with the latest state.
    if (!timer_.isActive()) {
        timer_.start();
    }
}

void RecoveryWriter::drop() {
    timer_.stop();
    position_.reset();
    lastWritten_.clear();
    // onDisk_ is set when a write is posted, not when it is done, so a write still in the queue
    // gets its removal too. path_ is kept, and the next copy reuses the name.
    if (onDisk_) {
        onDisk_ = false;
        post({true, nativePath(path_), {}, {}});
    }
}

void RecoveryWriter::adopt(const QString& path, const RecoveryCopy& copy) {
    // A waiting state belongs to the position being replaced and would otherwise be written over
    // the adopted copy.
    timer_.stop();
    position_.reset();
    // The writer's former copy is removed whether or not the new lock is obtained below. The job
    // carries its own path, so changing path_ afterwards does not affect it.
    if (onDisk_ && path != path_) {
        post({true, nativePath(path_), {}, {}});
    }
    FileLock taken;
    if (taken.take(nativePath(recoveryLockOf(path)), true) != FileLock::Taken::yes) {
        // Another run holds it now: it stays that run's.
        path_.clear();
        onDisk_ = false;
        lastWritten_.clear();
        return;
    }
    {
        const std::lock_guard<std::mutex> guard(lockMutex_);
        lock_ = std::move(taken);
    }
    path_ = path;
    onDisk_ = true;
    // The adopted copy counts as written, so the restored position is not written again until
    // something in its key changes.
    lastWritten_ = copyKey(copy);
}

void RecoveryWriter::finish() {
    // A waiting copy is made now rather than at the end of its delay, and the wait covers it along
    // with the jobs posted earlier.
    if (timer_.isActive()) {
        timer_.stop();
        copyNow();
    }
    tasks_.waitForDone();
}

// The state at the end of the delay, serialised here; the worker writes it.
void RecoveryWriter::copyNow() {
    if (!position_) {
        return;
    }
    RecoveryCopy copy;
    copy.position = *position_;
    copy.file = file_.toUtf8().toStdString();
    copy.fileVersion = fileVersion_;
    copy.copied = localNow();
    std::string key = copyKey(copy);
    if (onDisk_ && key == lastWritten_) {
        return;  // the copy on the disk holds this already
    }
    const QString folder = recoveryFolder();
    // The time with milliseconds and the process id keep the names of different runs apart. Later
    // copies replace this same file.
    if (path_.isEmpty()) {
        path_ = QDir(folder).filePath(
            QStringLiteral("recovery-%1-%2.json")
                .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss-zzz")))
                .arg(QCoreApplication::applicationPid()));
    }
    lastWritten_ = std::move(key);
    onDisk_ = true;
    // The folder is taken from path_, since an adopted copy need not lie in recoveryFolder(). The
    // job holds only finished strings, so the worker never reads the position while it is being
    // edited.
    post({false, nativePath(path_), nativePath(QFileInfo(path_).absolutePath()),
          recoveryText(copy)});
}

void RecoveryWriter::post(Job job) {
    tasks_.post([this, job = std::move(job)] { perform(job); });
}

// The copy's lock, held from before its first write; false with the reason when it cannot be.
bool RecoveryWriter::lockCopy(const std::string& path, QString& message) {
    const std::string lockPath = lockPathOf(path);
    const std::lock_guard<std::mutex> guard(lockMutex_);
    // Later writes of the same copy find its lock held and take nothing.
    if (lock_.holds() && lock_.path() == lockPath) {
        return true;
    }
    FileLock taken;
    switch (taken.take(lockPath, true)) {
        case FileLock::Taken::yes: lock_ = std::move(taken); return true;
        case FileLock::Taken::heldElsewhere:
            message = QCoreApplication::translate("PositionWindow", "копию держит другая Velmora");
            return false;
        // errno is read straight after the failed take, before another call can change it.
        default: message = toQString(reasonOf(errno)); return false;
    }
}

// Removes the copy and its lock file, unless another run holds its lock now.
void RecoveryWriter::removeCopy(const std::string& path) {
    const std::string lockPath = lockPathOf(path);
    const std::lock_guard<std::mutex> guard(lockMutex_);
    FileLock other;
    // Uses the writer's own lock if it is for this copy. After adopt() has moved lock_ to another
    // copy, the former one's lock is taken afresh in `other`.
    FileLock& held = lock_.holds() && lock_.path() == lockPath ? lock_ : other;
    if (!held.holds() && other.take(lockPath, false) == FileLock::Taken::heldElsewhere) {
        return;
    }
    // The copy goes before its lock file, so that no other run can take the lock while the copy is
    // still there.
    QFile::remove(QFile::decodeName(QByteArray::fromStdString(path)));
    held.removeFile();
}

void RecoveryWriter::perform(const Job& job) {
    const QString path = QFile::decodeName(QByteArray::fromStdString(job.path));
    if (job.remove) {
        removeCopy(job.path);
        return;
    }
    QString message;
    // The folder comes first because the lock file lies in it too; then the lock, then the write,
    // each only if the step before succeeded.
    bool done =
        makeRecoveryFolder(QFile::decodeName(QByteArray::fromStdString(job.folder)), message);
    if (done) {
        QString why;
        std::u16string reason;
        done = lockCopy(job.path, why) &&
               replaceFileAtomically(job.path, job.text, reason, Replacing::ownFile);
        if (!done) {
            // An empty `why` means that the lock was obtained and the write failed, so the reason
            // comes from the write.
            message = QDir::toNativeSeparators(path) + QStringLiteral(": ") +
                      (why.isEmpty() ? toQString(reason) : why);
        }
    }
    // This runs on the worker, so the result is queued to the writer's thread and the signals are
    // emitted there. A removal returns earlier and reports nothing.
    QMetaObject::invokeMethod(
        this,
        [this, done, path, message] {
            if (done) {
                Q_EMIT written(path);
            } else {
                Q_EMIT failed(message);
            }
        },
        Qt::QueuedConnection);
}

}  // namespace velmora

#include "gui/position/recovery/recovery.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/clock.h"
#include "position/atomic_file.h"
#include "settings/qt_text.h"

namespace velmora {
namespace {

constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
constexpr QFile::Permissions kOthers = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                       QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
constexpr qint64 kLeftoverSeconds = 60;

// What tells two copies apart but their moment: a copy alike to the last one is not written.
std::string copyKey(const RecoveryCopy& copy) {
    return positionText(copy.position) + '\n' + copy.file + '\n' +
           (copy.fileVersion ? copy.fileVersion->sha256 : std::string());
}

}  // namespace

QString recoveryFolder() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (!QDir::isAbsolutePath(state)) {
        state = QDir::homePath() + QStringLiteral("/.local/state");
    }
    return QDir::cleanPath(state + QStringLiteral("/Bravel/Quadrel"));
#else
    return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                           QStringLiteral("/Bravel/Quadrel"));
#endif
}

bool makeRecoveryFolder(const QString& folder, QString& message) {
    const QFileInfo info(folder);
    if (info.isDir()) {
        // Ours: open to its user alone, whatever made it.
        if ((info.permissions() & kOthers) != QFile::Permissions()) {
            QFile::setPermissions(folder, kOwnerOnly);
        }
        return true;
    }
    if (info.exists() || info.isSymLink()) {
        message = QDir::toNativeSeparators(folder) + QStringLiteral(": не папка");
        return false;
    }
    const QString parent = info.absolutePath();
    if (parent != folder && !QFileInfo(parent).isDir() && !makeRecoveryFolder(parent, message)) {
        return false;
    }
    if (!QDir().mkdir(folder, kOwnerOnly)) {
        message = QDir::toNativeSeparators(folder) + QStringLiteral(": не удалось создать папку");
        return false;
    }
    return true;
}

QStringList recoveryCopies(const QString& folder) {
    QStringList out;
    for (const QFileInfo& file :
         QDir(folder).entryInfoList({QStringLiteral("recovery-*.json")}, QDir::Files, QDir::Time)) {
        out << file.absoluteFilePath();
    }
    return out;
}

void removeLeftovers(const QString& folder) {
    const QDateTime before = QDateTime::currentDateTime().addSecs(-kLeftoverSeconds);
    for (const QFileInfo& file : QDir(folder).entryInfoList(
             {QStringLiteral("recovery-*.json.tmp-*")}, QDir::Files | QDir::Hidden)) {
        if (file.lastModified() < before) {
            QFile::remove(file.absoluteFilePath());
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
    if (!timer_.isActive()) {
        timer_.start();
    }
}

void RecoveryWriter::drop() {
    timer_.stop();
    position_.reset();
    lastWritten_.clear();
    if (onDisk_) {
        onDisk_ = false;
        post({true, nativePath(path_), {}, {}});
    }
}

void RecoveryWriter::adopt(const QString& path, const RecoveryCopy& copy) {
    timer_.stop();
    position_.reset();
    if (onDisk_ && path != path_) {
        post({true, nativePath(path_), {}, {}});
    }
    path_ = path;
    onDisk_ = true;
    lastWritten_ = copyKey(copy);
}

void RecoveryWriter::finish() {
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
    if (path_.isEmpty()) {
        path_ = QDir(folder).filePath(
            QStringLiteral("recovery-%1-%2.json")
                .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss-zzz")))
                .arg(QCoreApplication::applicationPid()));
    }
    lastWritten_ = std::move(key);
    onDisk_ = true;
    post({false, nativePath(path_), nativePath(QFileInfo(path_).absolutePath()), recoveryText(copy)});
}

void RecoveryWriter::post(Job job) {
    tasks_.post([this, job = std::move(job)] { perform(job); });
}

void RecoveryWriter::perform(const Job& job) {
    const QString path = QFile::decodeName(QByteArray::fromStdString(job.path));
    if (job.remove) {
        QFile::remove(path);
        return;
    }
    QString message;
    bool done = makeRecoveryFolder(QFile::decodeName(QByteArray::fromStdString(job.folder)), message);
    if (done) {
        std::u16string why;
        done = replaceFileAtomically(job.path, job.text, why);
        if (!done) {
            message = QDir::toNativeSeparators(path) + QStringLiteral(": ") + toQString(why);
        }
    }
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

#include "gui/app/single_instance.h"

#include <cstdio>

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace velmora {
namespace {

constexpr int kConnectMilliseconds = 500;
// A running instance answers from its event loop, which may be busy for a moment.
constexpr int kAnswerMilliseconds = 2000;
// The holder of the lock listens right after taking it: a lock without a listener for longer is
// stale.
constexpr int kStartingMilliseconds = 300;
constexpr int kRetryMilliseconds = 20;

const QString kName = QStringLiteral("velmora-instance");

void warn(const QString& text) {
    std::fprintf(stderr, "velmora: %s\n", text.toLocal8Bit().constData());
}

QString runtimeFolder(const QString& folder) {
    return folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)
                            : folder;
}

#ifdef Q_OS_UNIX
bool fitsLocalSocket(const QString& path) {
    return QFile::encodeName(path).size() < static_cast<qsizetype>(sizeof(sockaddr_un::sun_path));
}

// "velmora-<uid>" in `base`, made when missing: used only when it is a folder of this user that
// nobody else can enter.
QString privateFolder(const QString& base) {
    const QString path = QDir(base).filePath(QStringLiteral("velmora-%1").arg(::getuid()));
    const QByteArray name = QFile::encodeName(path);
    ::mkdir(name.constData(), 0700);
    struct stat info {};
    if (::lstat(name.constData(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        info.st_uid != ::getuid() || (info.st_mode & 077) != 0) {
        return QString();
    }
    return path;
}
#endif

// The socket beside the lock when its path fits a local socket; otherwise a name made from the
// runtime folder's path, in a private folder of the temporary folder.
QString socketPathFor(const QString& folder) {
    if (folder.isEmpty()) {
        return QString();
    }
    const QString beside = QDir(folder).filePath(kName);
#ifdef Q_OS_UNIX
    if (fitsLocalSocket(beside)) {
        return beside;
    }
    const QString name = QString::fromLatin1(
        QCryptographicHash::hash(QFile::encodeName(folder), QCryptographicHash::Sha256)
            .toHex()
            .left(16));
    for (const QString& base : {QDir::tempPath(), QStringLiteral("/tmp")}) {
        const QString privateDir = privateFolder(base);
        const QString path = QDir(privateDir).filePath(name);
        if (!privateDir.isEmpty() && fitsLocalSocket(path)) {
            return path;
        }
    }
    return QString();
#else
    return beside;
#endif
}

}  // namespace

SingleInstance::SingleInstance(const QString& folder)
    : socketPath_(socketPathFor(runtimeFolder(folder))),
      lock_(QDir(runtimeFolder(folder)).filePath(kName + QStringLiteral(".lock"))) {
    // A live holder keeps its lock however long it runs; a dead one's lock is taken over.
    lock_.setStaleLockTime(0);
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::answer);
}

bool SingleInstance::askRunningInstance() const {
    if (socketPath_.isEmpty()) {
        return false;
    }
#ifdef Q_OS_UNIX
    if (!QFileInfo::exists(socketPath_)) {
        return false;  // nobody listens: no socket to try (the usual first start)
    }
#endif
    QLocalSocket socket;
    socket.connectToServer(socketPath_);
    if (!socket.waitForConnected(kConnectMilliseconds)) {
        return false;
    }
    socket.write(kActivateRequest);
    const QDeadlineTimer deadline(kAnswerMilliseconds);
    while (!socket.canReadLine() && !deadline.hasExpired() &&
           socket.state() == QLocalSocket::ConnectedState) {
        socket.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
    }
    return socket.canReadLine() && socket.readLine() == QByteArray(kActivatedReply);
}

bool SingleInstance::claim() {
    if (socketPath_.isEmpty() || !QFileInfo(lock_.fileName()).isAbsolute()) {
        warn(QStringLiteral("нет папки для защиты от второго экземпляра; запуск без неё"));
        return true;
    }
    if (lock_.tryLock(0)) {
        return listen();
    }
    if (lock_.error() != QLockFile::LockFailedError) {
        warn(lock_.fileName() + QStringLiteral(": не удаётся создать; запуск без защиты"));
        return true;
    }
    // The holder may have taken the lock a moment ago and not listen yet.
    const QDeadlineTimer starting(kStartingMilliseconds);
    do {
        if (askRunningInstance()) {
            return false;
        }
        QThread::msleep(kRetryMilliseconds);
    } while (!starting.hasExpired());
    return takeOverStaleLock();
}

// No instance answered: the lock is left by one that died or is no lock of ours (an empty or
// damaged file). It is taken over unless a live process still holds it.
bool SingleInstance::takeOverStaleLock() {
    if (lock_.removeStaleLockFile() && lock_.tryLock(0)) {
        return listen();
    }
    warn(lock_.fileName() +
         QStringLiteral(": занят экземпляром, который не отвечает; запуск без защиты"));
    return true;
}

bool SingleInstance::listen() {
    QLocalServer::removeServer(socketPath_);  // left by an instance that was killed
    if (server_.listen(socketPath_)) {
        return true;
    }
    warn(socketPath_ + QStringLiteral(": ") + server_.errorString() +
         QStringLiteral("; запуск без защиты от второго экземпляра"));
    lock_.unlock();  // a later start then finds no guard instead of one that never answers
    return true;
}

void SingleInstance::answer() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) {
                return;
            }
            if (socket->readLine() == QByteArray(kActivateRequest)) {
                Q_EMIT activationRequested();
                socket->write(kActivatedReply);
                socket->flush();
            }
            socket->disconnectFromServer();
        });
    }
}

}  // namespace velmora

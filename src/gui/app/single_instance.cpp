#include "gui/app/single_instance.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#ifdef Q_OS_UNIX
#include <fcntl.h>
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
// A running instance busy with a flood of connections may have its queue full for a moment.
constexpr int kBusyRetryMilliseconds = 5;

const QString kName = QStringLiteral("velmora-instance");

void warn(const QString& text) {
    std::fprintf(stderr, "velmora: %s\n", text.toLocal8Bit().constData());
}

QString runtimeFolder(const QString& folder) {
    return folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)
                            : folder;
}

#ifdef Q_OS_UNIX
// Qt's local sockets keep room in sun_path for a terminating zero and, where sockets may live in
// the abstract namespace (Linux), for its leading zero as well: a path of 106 bytes is the
// longest that binds there. Elsewhere one byte is left unused.
constexpr qsizetype kLongestSocketPath = static_cast<qsizetype>(sizeof(sockaddr_un::sun_path)) - 2;

bool fitsLocalSocket(const QString& path) {
    return QFile::encodeName(path).size() <= kLongestSocketPath;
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

// What stands at the lock's path when it is no lock that a Velmora could hold: a folder, a node
// that is not a file, or a lock that cannot be read. Empty when it is a readable file, or gone.
QString lockProblem(const QString& path) {
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(path);
    struct stat node {};
    if (::lstat(name.constData(), &node) != 0) {
        return QString();
    }
    struct stat target {};
    if (::stat(name.constData(), &target) != 0) {
        return S_ISLNK(node.st_mode)
                   ? QCoreApplication::translate("App", "ссылка в никуда, а не файл блокировки")
                   : QString();
    }
    if (S_ISDIR(target.st_mode)) {
        return QCoreApplication::translate("App", "папка, а не файл блокировки");
    }
    if (!S_ISREG(target.st_mode)) {
        return QCoreApplication::translate("App", "не обычный файл, а не файл блокировки");
    }
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return errno == EACCES
                   ? QCoreApplication::translate("App",
                                                 "файл блокировки не читается: нет права на чтение")
                   : QCoreApplication::translate("App", "файл блокировки не читается: ") +
                         qt_error_string(errno);
    }
    ::close(fd);
#else
    if (QFileInfo(path).isDir()) {
        return QCoreApplication::translate("App", "папка, а не файл блокировки");
    }
#endif
    return QString();
}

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
    return exchange(kActivateRequest) == QByteArray(kActivatedReply);
}

SingleInstance::HandOver SingleInstance::handOverFile(const QString& absolutePath) const {
    const QByteArray path = absolutePath.toUtf8();
    if (path.size() > kMaxPathBytes) {
        return HandOver::tooLong;  // the running instance would drop it unanswered
    }
    const QByteArray reply = exchange(kOpenRequest + path + '\n');
    if (reply.isEmpty()) {
        return HandOver::nobodyListens;
    }
    return reply == QByteArray(kOpenedReply) ? HandOver::opened : HandOver::refused;
}

bool SingleInstance::isAcceptablePath(const QString& path) {
    const QByteArray bytes = path.toUtf8();
    if (path.isEmpty() || bytes.size() > kMaxPathBytes || bytes.contains('\0') ||
        bytes.contains('\n') || bytes.contains('\r') || !QDir::isAbsolutePath(path) ||
        QString::fromUtf8(bytes) != path) {
        return false;
    }
    const QFileInfo info(path);
    return info.exists() && info.isFile();
}

QByteArray SingleInstance::exchange(const QByteArray& request) const {
    if (socketPath_.isEmpty()) {
        return {};
    }
#ifdef Q_OS_UNIX
    if (!QFileInfo::exists(socketPath_)) {
        return {};  // nobody listens: no socket to try (the usual first start)
    }
#endif
    // A connection that is refused has nobody behind it; one that times out, or is closed
    // before the answer, met an instance busy with other connections, and is tried again.
    const QDeadlineTimer deadline(kAnswerMilliseconds);
    do {
        QLocalSocket socket;
        socket.connectToServer(socketPath_);
        if (!socket.waitForConnected(static_cast<int>(
                std::min<qint64>(kConnectMilliseconds, deadline.remainingTime())))) {
            const bool busy = socket.state() == QLocalSocket::ConnectingState ||
                              socket.error() == QLocalSocket::SocketTimeoutError;
            if (!busy) {
                return {};
            }
            QThread::msleep(kBusyRetryMilliseconds);
            continue;
        }
        socket.write(request);
        while (!socket.canReadLine() && !deadline.hasExpired() &&
               socket.state() == QLocalSocket::ConnectedState) {
            socket.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
        }
        if (socket.canReadLine()) {
            return socket.readLine(kMaxRequestBytes);
        }
    } while (!deadline.hasExpired());
    return {};
}

bool SingleInstance::claim() {
    if (socketPath_.isEmpty() || !QFileInfo(lock_.fileName()).isAbsolute()) {
        warn(QCoreApplication::translate(
            "App", "нет папки для защиты от второго экземпляра; запуск без неё"));
        return true;
    }
    if (lock_.tryLock(0)) {
        return listen();
    }
    if (const QString problem = lockProblem(lock_.fileName()); !problem.isEmpty()) {
        warn(lock_.fileName() + QStringLiteral(": ") + problem +
             QCoreApplication::translate("App", "; запуск без защиты"));
        return true;
    }
    if (lock_.error() != QLockFile::LockFailedError) {
        warn(lock_.fileName() +
             QCoreApplication::translate("App", ": не удаётся создать; запуск без защиты"));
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
         QCoreApplication::translate(
             "App", ": занят экземпляром, который не отвечает; запуск без защиты"));
    return true;
}

bool SingleInstance::listen() {
    QLocalServer::removeServer(socketPath_);  // left by an instance that was killed
    if (server_.listen(socketPath_)) {
        return true;
    }
    const QString why = QFileInfo(socketPath_).isDir()
                            ? QCoreApplication::translate("App", "на месте сокета папка")
                            : server_.errorString();
    warn(socketPath_ + QStringLiteral(": ") + why +
         QCoreApplication::translate("App", "; запуск без защиты от второго экземпляра"));
    lock_.unlock();  // a later start then finds no guard instead of one that never answers
    return true;
}

void SingleInstance::answer() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        if (waiting_.size() >= kMaxConnections) {
            drop(waiting_.front());
        }
        serve(socket);
    }
}

// The request is read into a buffer of its bound; a connection that fills it without a newline,
// or has not sent its line within the time, is closed.
void SingleInstance::serve(QLocalSocket* socket) {
    waiting_.append(socket);
    socket->setReadBufferSize(kMaxRequestBytes);
    connect(socket, &QLocalSocket::disconnected, this, [this, socket] { drop(socket); });
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readRequest(socket); });
    QTimer::singleShot(kRequestMilliseconds, socket, [this, socket] {
        if (!waiting_.contains(socket)) {
            return;
        }
        // The event loop may have been busy: what the peer sent in time is read first.
        socket->waitForReadyRead(0);
        readRequest(socket);
        if (waiting_.contains(socket)) {
            drop(socket);
        }
    });
    readRequest(socket);
}

void SingleInstance::readRequest(QLocalSocket* socket) {
    if (!waiting_.contains(socket)) {
        return;
    }
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() >= kMaxRequestBytes) {
            drop(socket);  // longer than any request
        }
        return;
    }
    waiting_.removeOne(socket);
    const QByteArray reply = handle(socket->readLine(kMaxRequestBytes + 1));
    if (!reply.isEmpty()) {
        socket->write(reply);
        socket->flush();
    }
    socket->disconnect(this);
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    socket->disconnectFromServer();
    if (socket->state() == QLocalSocket::UnconnectedState) {
        socket->deleteLater();  // closed already: no signal will come
    }
}

// The answer to one request line; nothing for a line that is no request.
QByteArray SingleInstance::handle(const QByteArray& line) {
    if (line == QByteArray(kActivateRequest)) {
        Q_EMIT activationRequested();
        return kActivatedReply;
    }
    if (!line.startsWith(kOpenRequest) || !line.endsWith('\n')) {
        return {};
    }
    const QByteArray bytes = line.mid(5, line.size() - 6);
    const QString path = QString::fromUtf8(bytes);
    if (path.toUtf8() != bytes || !isAcceptablePath(path)) {
        return kRefusedReply;
    }
    Q_EMIT fileRequested(path);
    return kOpenedReply;
}

void SingleInstance::drop(QLocalSocket* socket) {
    if (!waiting_.removeOne(socket)) {
        return;
    }
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

}  // namespace velmora

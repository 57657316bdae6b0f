#include "app/single_instance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

namespace velmora {
namespace {

constexpr int kClaimMilliseconds = 5000;
constexpr int kRetryMilliseconds = 50;
constexpr int kSocketMilliseconds = 1000;

QString instanceFolder(const QString& folder) {
    if (!folder.isEmpty()) {
        return folder;
    }
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

}  // namespace

SingleInstance::SingleInstance(const QString& folder)
    : socketPath_(instanceFolder(folder).isEmpty()
                      ? QString()
                      : QDir(instanceFolder(folder)).filePath(QStringLiteral("velmora-instance"))),
      lock_(socketPath_ + QStringLiteral(".lock")) {
    // A live holder keeps its lock however long it runs; only a dead one's lock is stale.
    lock_.setStaleLockTime(0);
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::answer);
}

bool SingleInstance::claim() {
    if (!QFileInfo(socketPath_).isAbsolute()) {
        return true;  // no runtime folder: run without the guard
    }
    const QDeadlineTimer deadline(kClaimMilliseconds);
    while (true) {
        if (lock_.tryLock(0)) {
            return listen();
        }
        if (lock_.error() != QLockFile::LockFailedError) {
            return true;  // no lock can be had in this folder: run without the guard
        }
        // The holder may still be starting up and not listen yet.
        if (askRunningInstance() || deadline.hasExpired()) {
            return false;
        }
        QThread::msleep(kRetryMilliseconds);
    }
}

bool SingleInstance::listen() {
    QLocalServer::removeServer(socketPath_);  // left by an instance that was killed
    server_.listen(socketPath_);
    return true;
}

bool SingleInstance::askRunningInstance() const {
    QLocalSocket socket;
    socket.connectToServer(socketPath_);
    if (!socket.waitForConnected(kSocketMilliseconds)) {
        return false;
    }
    socket.write(kActivateRequest);
    socket.waitForBytesWritten(kSocketMilliseconds);
    socket.waitForReadyRead(kSocketMilliseconds);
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

#pragma once

#include <QList>
#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

class QLocalSocket;

namespace velmora {

// One running instance per user: a lock file in the user's runtime folder and a local socket that
// only that user can reach. The instance holding the lock listens on the socket; a later start
// connects to it, asks it to come to the front and ends once it has answered. A lock whose holder
// does not answer is stale and is taken over; where no guard can be had, Velmora runs without one
// and says so on standard error, and never waits for a guard that cannot exist.
//
// The socket is open to every process of the user, so the running instance serves it within
// bounds: a request is one line no longer than a path needs, a connection that has not sent it
// within a moment is closed, and only a few connections are served at once; a connection beyond
// those takes the place of the one that has waited longest, since a later start sends its request
// as soon as it has connected. A flood of connections or of bytes thus costs the window a few
// descriptors and a few bytes each, and a later start still gets through.
class SingleInstance final : public QObject {
    Q_OBJECT

public:
    // The request a later start sends, and the running instance's answer once it has come forward.
    static constexpr char kActivateRequest[] = "activate\n";
    static constexpr char kActivatedReply[] = "raised\n";
    // A later start with a position file sends "open " and the file's absolute path in UTF-8 on
    // one line; the answer says whether the running instance took it to its position window (an
    // existing regular file at an absolute path without a NUL or a line break) or refused it.
    static constexpr char kOpenRequest[] = "open ";
    static constexpr char kOpenedReply[] = "opened\n";
    static constexpr char kRefusedReply[] = "refused\n";

    // The bounds of serving the socket: a request is at most "open ", the longest path a system
    // takes (4095 bytes, PATH_MAX less its terminator) and the newline.
    static constexpr qint64 kMaxPathBytes = 4095;
    static constexpr qint64 kMaxRequestBytes = 5 + kMaxPathBytes + 1;
    static constexpr int kRequestMilliseconds = 1000;
    static constexpr int kMaxConnections = 8;

    // `folder` empty: the user's runtime folder.
    explicit SingleInstance(const QString& folder = QString());

    // Asks an instance that listens to come to the front; true once it has answered. Quick when
    // none listens, so that a later start can end before it builds anything.
    bool askRunningInstance() const;

    // What became of a file handed to the running instance.
    enum class HandOver { nobodyListens, opened, refused, tooLong };
    // Hands the position file at `absolutePath` to an instance that listens; it comes forward
    // with the file opened in its position window. A path longer than any request may be
    // (kMaxPathBytes in UTF-8) is never sent, whether an instance listens or not: tooLong.
    HandOver handOverFile(const QString& absolutePath) const;

    // Whether a path may be handed over: absolute, no NUL, no line break, at most kMaxPathBytes
    // in UTF-8, an existing regular file (a link to one is followed).
    static bool isAcceptablePath(const QString& path);

    // Takes the guard and listens. True when this process is now the running instance, or runs
    // unguarded because no guard can be had; false when another instance answered and came
    // forward.
    bool claim();

    // Where the socket is: in the runtime folder, or, when that path is too long for a local
    // socket, under a short name in a private folder of the user in the temporary folder. Empty
    // when there is none.
    QString socketPath() const { return socketPath_; }

Q_SIGNALS:
    // A later start asked this instance to come to the front.
    void activationRequested();
    // A later start handed over a position file, checked by isAcceptablePath.
    void fileRequested(const QString& path);

private:
    // Sends `request` to an instance that listens and returns its answer line; empty when none
    // answered.
    QByteArray exchange(const QByteArray& request) const;
    QByteArray handle(const QByteArray& line);
    bool listen();
    bool takeOverStaleLock();
    void answer();
    void serve(QLocalSocket* socket);
    void readRequest(QLocalSocket* socket);
    void drop(QLocalSocket* socket);

    QString socketPath_;
    QLockFile lock_;
    QLocalServer server_;
    QList<QLocalSocket*> waiting_;  // connected, their request not yet read; oldest first
};

}  // namespace velmora

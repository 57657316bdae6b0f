#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

namespace velmora {

// One running instance per user: a lock file in the user's runtime folder and a local socket that
// only that user can reach. The instance holding the lock listens on the socket; a later start
// connects to it, asks it to come to the front and ends once it has answered. A lock whose holder
// does not answer is stale and is taken over; where no guard can be had, Velmora runs without one
// and says so on standard error, and never waits for a guard that cannot exist.
class SingleInstance final : public QObject {
    Q_OBJECT

public:
    // The request a later start sends, and the running instance's answer once it has come forward.
    static constexpr char kActivateRequest[] = "activate\n";
    static constexpr char kActivatedReply[] = "raised\n";

    // `folder` empty: the user's runtime folder.
    explicit SingleInstance(const QString& folder = QString());

    // Asks an instance that listens to come to the front; true once it has answered. Quick when
    // none listens, so that a later start can end before it builds anything.
    bool askRunningInstance() const;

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

private:
    bool listen();
    bool takeOverStaleLock();
    void answer();

    QString socketPath_;
    QLockFile lock_;
    QLocalServer server_;
};

}  // namespace velmora

#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

namespace velmora {

// One running instance per user: a lock file and a local socket in the user's runtime folder,
// which only that user can reach. The instance holding the lock listens on the socket; a later
// start connects to it, asks it to come to the front and ends. A lock left behind by an instance
// that was killed is stale and is taken over.
class SingleInstance final : public QObject {
    Q_OBJECT

public:
    // The request a later start sends, and the running instance's answer once it has come forward.
    static constexpr char kActivateRequest[] = "activate\n";
    static constexpr char kActivatedReply[] = "raised\n";

    // `folder` empty: the user's runtime folder.
    explicit SingleInstance(const QString& folder = QString());

    // True when this process is now the running instance. False when another one runs: it has
    // been asked to come to the front.
    bool claim();

    QString socketPath() const { return socketPath_; }

Q_SIGNALS:
    // A later start asked this instance to come to the front.
    void activationRequested();

private:
    bool listen();
    bool askRunningInstance() const;
    void answer();

    QString socketPath_;
    QLockFile lock_;
    QLocalServer server_;
};

}  // namespace velmora

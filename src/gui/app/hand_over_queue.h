#pragma once

#include <functional>
#include <optional>

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace velmora {

// The position files that later starts hand to the running Velmora, opened one at a time.
// Opening a file may ask a question (whether to save unsaved changes, why a file cannot be read)
// whose dialog runs an event loop of its own; a file handed over meanwhile must not be opened
// inside that loop, or each hand-over would stack its question on the one before. So a file is
// opened only while no modal dialog is up and no other one is being opened. Of the files that
// arrive meanwhile the latest waits, in place of any that waited before it: the window shows one
// position, and each file opened would replace the one before it unasked, so those in between
// would only be read to be dropped (and each that cannot be read would say so in a box of its
// own). One path waits at most, whatever the number of hand-overs.
class HandOverQueue final : public QObject {
    Q_OBJECT

public:
    using Opener = std::function<void(const QString& path)>;

    explicit HandOverQueue(Opener open, QObject* parent = nullptr);

    // A file handed over: opened now when nothing is asked, else once the question is answered.
    void request(const QString& path);

    // The file that waits, if any.
    std::optional<QString> waiting() const { return waiting_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void serve();
    void waitFor(QWidget& dialog);
    void serveLater();

    Opener open_;
    std::optional<QString> waiting_;
    bool opening_ = false;
    QPointer<QWidget> watched_;  // the modal dialog whose end a waiting file waits for
};

}  // namespace velmora

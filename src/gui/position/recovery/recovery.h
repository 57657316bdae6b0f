#pragma once

#include <optional>
#include <string>

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include "gui/position/shared/latest_task.h"
#include "position/position.h"
#include "position/recovery_file.h"

namespace velmora {

// The copies that keep a position's unsaved changes through a kill, in a folder of the user's own:
// $XDG_STATE_HOME/Bravel/Quadrel (~/.local/state/Bravel/Quadrel when the variable is not set to
// an absolute path), the place the XDG base directories give to state that should outlive a run
// but is neither settings nor the user's documents; elsewhere than on Linux, the application's
// local data folder. One file per run that had unsaved changes: recovery-<start>-<pid>.json.
QString recoveryFolder();

// The folder made for the user alone (0700), with the folders above it that are missing; false
// with the reason when it cannot be.
bool makeRecoveryFolder(const QString& folder, QString& message);

// The copies in `folder`, newest first.
QStringList recoveryCopies(const QString& folder);

// Removes what copies killed while they were written left beside them (their temporary files),
// when older than a minute: no writer keeps one that long.
void removeLeftovers(const QString& folder);

// Writes the copy of a position with unsaved changes on a worker thread, at most kDelay behind the
// last edit and at most once in that time: the first edit after a copy starts the delay, and the
// state at its end is the one copied (serialised on the caller's thread, a small value). Each
// copy replaces the file atomically (a temporary file beside it, flushed, renamed over it); a copy
// still waiting for the worker is replaced by a newer one, and the removal of the copy waits for
// a write in progress.
class RecoveryWriter final : public QObject {
    Q_OBJECT

public:
    static constexpr int kDelay = 1000;  // milliseconds

    explicit RecoveryWriter(QObject* parent = nullptr);
    ~RecoveryWriter() override;

    // The position has unsaved changes (`file`: where it is saved, empty when nowhere yet, and
    // `version` what that file held when the changes began).
    void keep(const Position& position, const QString& file,
              const std::optional<FileVersion>& version = std::nullopt);
    // No unsaved changes are left: the copy goes (when there is one).
    void drop();
    // A copy left by an earlier run is shown again: it becomes this run's, replaced by the next
    // copy and removed with it.
    void adopt(const QString& path, const RecoveryCopy& copy);
    // Writes a copy that waits for its delay now, and waits until the worker is done.
    void finish();

    // The file this run's copies go to, in the recovery folder as it is at the first copy.
    QString path() const { return path_; }
    // The delay, for tests and the edit driver of the kill test.
    void setDelay(int milliseconds);

Q_SIGNALS:
    // A copy is on the disk.
    void written(const QString& path);
    // A copy could not be written, and why.
    void failed(const QString& message);

private:
    struct Job {
        bool remove = false;
        std::string path;
        std::string folder;
        std::string text;
    };
    void copyNow();
    void post(Job job);
    void perform(const Job& job);

    QTimer timer_;
    std::optional<Position> position_;
    QString file_;
    std::optional<FileVersion> fileVersion_;
    QString path_;
    bool onDisk_ = false;       // a copy of this run may be on the disk
    std::string lastWritten_;  // the position and file of the last copy, to skip one alike

    LatestTaskRunner tasks_;  // a copy still waiting for the worker is replaced by a newer one
};

}  // namespace velmora

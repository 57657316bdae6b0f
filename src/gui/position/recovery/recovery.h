#pragma once

#include <mutex>
#include <optional>
#include <string>

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include "gui/position/shared/latest_task.h"
#include "position/file_lock.h"
#include "position/position.h"
#include "position/recovery_file.h"

namespace velmora {

// The copies that keep a position's unsaved changes through a kill, in a folder of the user's own:
// $XDG_STATE_HOME/Bravel/Quadrel (~/.local/state/Bravel/Quadrel when the variable is not set to
// an absolute path), the place the XDG base directories give to state that should outlive a run
// but is neither settings nor the user's documents; elsewhere than on Linux, the application's
// local data folder. One file per run that had unsaved changes: recovery-<start>-<pid>.json.
QString recoveryFolder();

// Whether `folder` may hold the copies: a folder (or a link to one) that belongs to this user and
// that no one else may write to, as ssh asks of its folder; what others may still read or enter
// is closed (0700). False with the reason otherwise ("…: папка другого пользователя", "…: в
// папку могут писать другие (права 777)"), and then no copy is written there nor offered from it.
bool checkRecoveryFolder(const QString& folder, QString& message);

// The folder made for the user alone (0700), with the folders above it that are missing, or the
// one that is there when checkRecoveryFolder accepts it; false with the reason otherwise.
bool makeRecoveryFolder(const QString& folder, QString& message);

// The copies in `folder`, newest first: every name recovery-*.json that is not a folder (a link or
// a pipe in a copy's place is listed too, to be named as no copy and removed).
QStringList recoveryCopies(const QString& folder);

// The lock file beside a copy, held by the run that writes the copy (or that restored it) for as
// long as it lives: `<copy>.lock`. A copy whose lock is held is in use and is never offered.
QString recoveryLockOf(const QString& copy);

// Removes what killed writes left in `folder`: the temporary files of copies, when older than a
// minute (no writer keeps one that long), and the lock files of copies that are gone, when no one
// holds them.
void removeLeftovers(const QString& folder);

// Writes the copy of a position with unsaved changes on a worker thread, at most kDelay behind the
// last edit and at most once in that time: the first edit after a copy starts the delay, and the
// state at its end is the one copied (serialised on the caller's thread, a small value). Each
// copy replaces the file atomically (a temporary file of its own beside it, flushed, renamed over
// whatever is in its place, never written through a link); a copy still waiting for the worker is
// replaced by a newer one, and the removal of the copy waits for a write in progress. The copy's
// lock is taken before the first copy is written and held until the copy is removed or the
// writer goes, so that no other run offers or removes a copy in use.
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
    // A copy left by an earlier run is shown again: it becomes this run's, its lock held, replaced
    // by the next copy and removed with it. When another run has taken its lock meanwhile, it
    // stays that run's, and this run's next copy goes to a file of its own.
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
    bool lockCopy(const std::string& path, QString& message);
    void removeCopy(const std::string& path);

    QTimer timer_;
    std::optional<Position> position_;
    QString file_;
    std::optional<FileVersion> fileVersion_;
    QString path_;
    bool onDisk_ = false;      // a copy of this run may be on the disk
    std::string lastWritten_;  // the position and file of the last copy, to skip one alike

    std::mutex lockMutex_;  // the copy's lock: taken by the worker, or by adopt on this thread
    FileLock lock_;

    LatestTaskRunner tasks_;  // a copy still waiting for the worker is replaced by a newer one
};

}  // namespace velmora

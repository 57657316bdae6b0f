#pragma once

#include <functional>

#include <QObject>
#include <QString>

#include "position/position.h"
#include "position/recovery_file.h"

class QMenu;
class QWidget;

namespace velmora {

class PositionDocument;
class RecoveryWriter;

// The position window's files: a new position, a file opened (asked for, named, or from the
// recent files), one shown unsaved or restored from a recovery copy, saved or saved as, and the
// question before unsaved changes are set aside. The dialogs and messages belong to `owner`.
class FileController final : public QObject {
    Q_OBJECT

public:
    // Where a new position comes from (File > New, and a first start without a last file).
    using PositionSource = std::function<Position()>;

    FileController(PositionDocument& document, RecoveryWriter& recovery, PositionSource newPosition,
                   QWidget& owner);

    // The files opened last, in `menu`, from now on.
    void keepRecentFiles(QMenu& menu);

    // A new position from the source (unsaved changes are asked about first); false when the
    // user kept what is open.
    bool newFile();
    // Asks for a file and opens it.
    bool openFile();
    // Opens `path`: false, with the reader's messages shown and what is open kept, when it
    // cannot be read, or when the user kept unsaved changes.
    bool openPath(const QString& path);
    // Shows `position` as a new unsaved position (unsaved changes are asked about first).
    bool showUnsaved(const Position& position);
    // Shows the position of a recovery copy left by an earlier run at `path`, unsaved, with the
    // file it belongs to; the copy becomes this run's (unsaved changes are asked about first).
    bool restoreCopy(const RecoveryCopy& copy, const QString& path);
    bool save();
    bool saveAs();
    // Saves to `path`; false with the messages shown when it fails. The position's own file is
    // replaced unasked only while it holds what it held when it was read or saved here; when
    // another program has changed it since, the user chooses to overwrite it, to save as another
    // file, or to cancel (false).
    bool saveTo(const QString& path);
    // Whether what is open may be replaced or closed: true when nothing is unsaved or the user
    // saved it or let it go.
    bool maySetAside();
    // A new position from the source in place of what is open, unasked and unsaid: at the start,
    // and once the window is closed.
    void startOver();

Q_SIGNALS:
    // Another position is open (new, opened, shown or restored): the window shows it at once.
    void replaced();
    // What the status line says of it.
    void status(const QString& text);

private:
    enum class ChangedFileAnswer { overwrite, saveAs, cancel };
    ChangedFileAnswer askAboutChangedFile();
    bool load(const QString& path, bool ask);
    void rememberFile(const QString& path);
    void fillRecentMenu();

    PositionDocument& document_;
    RecoveryWriter& recovery_;
    PositionSource newPosition_;
    QWidget& owner_;
    QMenu* recentMenu_ = nullptr;
};

}  // namespace velmora

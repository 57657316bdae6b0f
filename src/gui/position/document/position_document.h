#pragma once

#include <QObject>
#include <QString>
#include <QUndoStack>

#include <optional>

#include "position/position.h"
#include "position/recovery_file.h"

namespace velmora {

// The position the window holds, the file it came from and the edits made to it. Every edit
// replaces the position with a checked one through the undo stack, so that each can be undone;
// the position is always one that checkPosition accepts. Unsaved: edits since the last save, or
// a position that no file holds yet (built from the wizard's combination or the parameters).
class PositionDocument final : public QObject {
    Q_OBJECT

public:
    explicit PositionDocument(QObject* parent = nullptr);

    const Position& position() const { return position_; }
    QString path() const { return path_; }
    // What the file at path() held when it was read or saved here; none when unknown.
    const std::optional<FileVersion>& fileVersion() const { return fileVersion_; }
    bool isModified() const { return !stack_.isClean() || !savedOnce_; }
    QUndoStack& undoStack() { return stack_; }

    // Replaces everything: a position opened from `path` (saved), or a new one (path empty,
    // unsaved while `saved` is false), with what the file held. The undo stack starts empty.
    void reset(const Position& position, const QString& path, bool saved,
               const std::optional<FileVersion>& version = std::nullopt);

    // An edit: `next` must pass checkPosition. `text` names it in the Edit menu.
    void edit(const Position& next, const QString& text);

    // After a save to `path` of the bytes of `version`: the present state is the saved one.
    void markSaved(const QString& path, const std::optional<FileVersion>& version = std::nullopt);

    // A re-mark: `next` holds a new market for the same legs, and `previous` is the market the
    // legs' change in value is counted from until the next re-mark (previousMarket). One undo
    // step, which brings both back.
    void remark(const Position& next, const Market& previous, const QString& text);
    // The market before the last re-mark; none before any, and again after another position.
    const std::optional<Market>& previousMarket() const { return previousMarket_; }

    // Sets the position without an undo step: the undo stack's commands use it.
    void setPosition(const Position& position);
    void setPosition(const Position& position, const std::optional<Market>& previous);

Q_SIGNALS:
    // A reset is under way: the positionChanged that follows brings another position, not an
    // edit of this one.
    void positionReplaced();
    // The position is another one (an edit, an undo, a redo or a reset).
    void positionChanged();
    // Whether there are unsaved changes, or the file's name, may have changed.
    void titleChanged();

private:
    Position position_;
    QString path_;
    std::optional<FileVersion> fileVersion_;
    std::optional<Market> previousMarket_;
    bool savedOnce_ = true;
    bool resetting_ = false;  // the title is said once, when the reset is done
    QUndoStack stack_;
};

}  // namespace velmora

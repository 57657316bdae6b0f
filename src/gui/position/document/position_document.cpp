/*
 * Keeps the open position and its undo history in step. An edit or a re-mark does not touch the
 * position directly: it pushes a command holding whole positions, and QUndoStack::push runs that
 * command's redo at once, which calls back into setPosition and announces the change. A reset goes
 * round the stack and empties it.
 */
#include "gui/position/document/position_document.h"

#include <QUndoCommand>

namespace velmora {
namespace {

// One edit: the positions before and after it.
class PositionEdit final : public QUndoCommand {
public:
    PositionEdit(PositionDocument& document, Position before, Position after, const QString& text)
        : QUndoCommand(text),
          document_(document),
          before_(std::move(before)),
          after_(std::move(after)) {}

    void undo() override { document_.setPosition(before_); }
    void redo() override { document_.setPosition(after_); }

private:
    PositionDocument& document_;
    Position before_;
    Position after_;
};

// A re-mark: the market and the one the day's change is counted from, before and after.
class Remark final : public QUndoCommand {
public:
    // The state before is copied from the document here, so the command must be built while the
    // document still holds the old market.
    Remark(PositionDocument& document, Position after, std::optional<Market> previous,
           const QString& text)
        : QUndoCommand(text),
          document_(document),
          before_(document.position()),
          after_(std::move(after)),
          previousBefore_(document.previousMarket()),
          previousAfter_(std::move(previous)) {}

    void undo() override { document_.setPosition(before_, previousBefore_); }
    void redo() override { document_.setPosition(after_, previousAfter_); }

private:
    PositionDocument& document_;
    Position before_;
    Position after_;
    std::optional<Market> previousBefore_;
    std::optional<Market> previousAfter_;
};

}  // namespace

PositionDocument::PositionDocument(QObject* parent) : QObject(parent) {
    connect(&stack_, &QUndoStack::cleanChanged, this, [this] {
        if (!resetting_) {
            Q_EMIT titleChanged();
        }
    });
}

// The old name is not said again on the way to the new one.
void PositionDocument::reset(const Position& position, const QString& path, bool saved,
                             const std::optional<FileVersion>& version) {
    resetting_ = true;
    stack_.clear();
    resetting_ = false;
    path_ = path;
    fileVersion_ = version;
    savedOnce_ = saved;
    previousMarket_.reset();
    // Listeners called here still get the old position from position(), though path() and
    // previousMarket() are already the new ones.
    Q_EMIT positionReplaced();
    setPosition(position);
    Q_EMIT titleChanged();
}

// The command leaves previousMarket_ as it is, both when done and when undone.
void PositionDocument::edit(const Position& next, const QString& text) {
    stack_.push(new PositionEdit(*this, position_, next, text));
}

void PositionDocument::remark(const Position& next, const Market& previous, const QString& text) {
    stack_.push(new Remark(*this, next, previous, text));
}

void PositionDocument::markSaved(const QString& path, const std::optional<FileVersion>& version) {
    path_ = path;
    fileVersion_ = version;
    savedOnce_ = true;
    // Emits cleanChanged only if the stack was not clean, so a first save without edits, or a save
    // under another name, relies on the explicit titleChanged below. The path is set before either
    // signal.
    stack_.setClean();
    Q_EMIT titleChanged();
}

void PositionDocument::setPosition(const Position& position) {
    position_ = position;
    Q_EMIT positionChanged();
}

void PositionDocument::setPosition(const Position& position,
                                   const std::optional<Market>& previous) {
    // Set before the position, so that whoever hears positionChanged reads a matching pair.
    previousMarket_ = previous;
    setPosition(position);
}

}  // namespace velmora

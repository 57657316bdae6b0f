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
    Q_EMIT positionReplaced();
    setPosition(position);
    Q_EMIT titleChanged();
}

void PositionDocument::edit(const Position& next, const QString& text) {
    stack_.push(new PositionEdit(*this, position_, next, text));
}

void PositionDocument::markSaved(const QString& path, const std::optional<FileVersion>& version) {
    path_ = path;
    fileVersion_ = version;
    savedOnce_ = true;
    stack_.setClean();
    Q_EMIT titleChanged();
}

void PositionDocument::setPosition(const Position& position) {
    position_ = position;
    Q_EMIT positionChanged();
}

}  // namespace velmora

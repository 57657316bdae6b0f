#include "gui/position/document/position_document.h"

#include <QUndoCommand>

namespace velmora {
namespace {

// One edit: the positions before and after it.
class PositionEdit final : public QUndoCommand {
public:
    PositionEdit(PositionDocument& document, Position before, Position after, const QString& text,
                 int mergeKey)
        : QUndoCommand(text),
          document_(document),
          before_(std::move(before)),
          after_(std::move(after)),
          mergeKey_(mergeKey) {}

    void undo() override { document_.setPosition(before_); }
    void redo() override { document_.setPosition(after_); }
    int id() const override { return mergeKey_ == 0 ? -1 : mergeKey_; }

    bool mergeWith(const QUndoCommand* other) override {
        const auto* next = static_cast<const PositionEdit*>(other);
        after_ = next->after_;
        return true;
    }

private:
    PositionDocument& document_;
    Position before_;
    Position after_;
    int mergeKey_;
};

}  // namespace

PositionDocument::PositionDocument(QObject* parent) : QObject(parent) {
    connect(&stack_, &QUndoStack::cleanChanged, this, &PositionDocument::titleChanged);
}

void PositionDocument::reset(const Position& position, const QString& path, bool saved) {
    stack_.clear();
    path_ = path;
    savedOnce_ = saved;
    setPosition(position);
    Q_EMIT titleChanged();
}

void PositionDocument::edit(const Position& next, const QString& text, int mergeKey) {
    stack_.push(new PositionEdit(*this, position_, next, text, mergeKey));
}

void PositionDocument::markSaved(const QString& path) {
    path_ = path;
    savedOnce_ = true;
    stack_.setClean();
    Q_EMIT titleChanged();
}

void PositionDocument::setPosition(const Position& position) {
    position_ = position;
    Q_EMIT positionChanged();
}

}  // namespace velmora

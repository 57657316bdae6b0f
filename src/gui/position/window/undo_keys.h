#pragma once

#include <vector>

#include <QHash>
#include <QKeySequence>
#include <QObject>

class QAction;
class QLineEdit;
class QWidget;

namespace velmora {

// The keys of the window's undo and redo (Ctrl+Z, Ctrl+Shift+Z, Ctrl+Y) reach the position's undo
// stack from whichever field of the window has the focus, once that field's edit is committed
// (Enter, Tab, or the focus gone elsewhere): a line edit or a spin box would otherwise take them
// for its own text, put back the old text while the position keeps the new value, and store the
// old text as a new edit when it is left. While a field holds typing not yet committed, the keys
// stay its own, and so do those of an open cell editor of a table.
class UndoKeys final : public QObject {
    Q_OBJECT

public:
    // The fields of `window` as they are now; `actions` are the undo and redo actions, whose keys
    // are let through.
    UndoKeys(QWidget& window, std::initializer_list<const QAction*> actions);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QWidget& field, QLineEdit& text);

    std::vector<QKeySequence> keys_;
    QHash<const QObject*, const QLineEdit*> texts_;  // each watched field and the text it edits
};

}  // namespace velmora

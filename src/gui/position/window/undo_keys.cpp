#include "gui/position/window/undo_keys.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

namespace velmora {
namespace {

// An editor that a table opened in one of its cells: its edit is never committed while it is open.
bool inItemView(const QWidget& field) {
    for (const QWidget* w = field.parentWidget(); w != nullptr; w = w->parentWidget()) {
        if (qobject_cast<const QAbstractItemView*>(w) != nullptr) {
            return true;
        }
    }
    return false;
}

}  // namespace

UndoKeys::UndoKeys(QWidget& window, std::initializer_list<const QAction*> actions)
    : QObject(&window) {
    for (const QAction* action : actions) {
        for (const QKeySequence& keys : action->shortcuts()) {
            keys_.push_back(keys);
        }
    }
    for (QAbstractSpinBox* box : window.findChildren<QAbstractSpinBox*>()) {
        if (auto* text = box->findChild<QLineEdit*>(); text != nullptr && !inItemView(*box)) {
            watch(*box, *text);
            connect(box, &QAbstractSpinBox::editingFinished, text,
                    [text] { text->setModified(false); });
        }
    }
    for (QLineEdit* edit : window.findChildren<QLineEdit*>()) {
        if (qobject_cast<QAbstractSpinBox*>(edit->parentWidget()) == nullptr &&
            !inItemView(*edit)) {
            watch(*edit, *edit);
            connect(edit, &QLineEdit::editingFinished, edit, [edit] { edit->setModified(false); });
        }
    }
}

// A field's text is modified from the user's first key until the edit is committed, or until
// the field shows a value set by the program (QLineEdit::setText clears the mark).
void UndoKeys::watch(QWidget& field, QLineEdit& text) {
    field.installEventFilter(this);
    texts_.insert(&field, &text);
}

// The shortcut override is left unaccepted: the window's shortcut runs, not the field's own undo.
bool UndoKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride) {
        return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    const QKeySequence pressed(key->keyCombination());
    if (std::find(keys_.begin(), keys_.end(), pressed) == keys_.end()) {
        return false;
    }
    const QLineEdit* text = texts_.value(watched);
    return text != nullptr && !text->isModified();
}

}  // namespace velmora

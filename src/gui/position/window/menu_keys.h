#pragma once

#include <QObject>

class QMainWindow;

namespace velmora {

// The window's menus from the keyboard in either keyboard layout. F10 opens the first menu of the
// menu bar, whose arrows, Enter and Esc then work as usual. Every mnemonic of the window (a menu
// of the menu bar, an item of an open menu, a field's label, a button) answers to its letter's
// key whichever of the Latin (QWERTY) and the Russian (ЙЦУКЕН) layouts is active: "&Файл" opens
// with Alt+Ф and with Alt+A, the key that carries Ф. Shortcuts with Ctrl need nothing of this:
// the window system gives their Latin key in either layout.
class MenuKeys final : public QObject {
    Q_OBJECT

public:
    // The menus, labels and buttons `window` holds now.
    explicit MenuKeys(QMainWindow& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The letter on the same key in the other layout ('ф' for 'a', 'A' for 'Ф', 'х' for '['); none
// (a null character) for a character on no such key. The case is kept.
QChar layoutTwin(QChar c);

}  // namespace velmora

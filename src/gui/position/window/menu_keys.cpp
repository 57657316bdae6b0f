#include "gui/position/window/menu_keys.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

namespace velmora {
namespace {

// The keys of a Russian keyboard, as the Latin layout names them and as the Russian one does.
constexpr char16_t kLatinKeys[] = u"qwertyuiop[]asdfghjkl;'zxcvbnm,.`";
constexpr char16_t kRussianKeys[] = u"йцукенгшщзхъфывапролджэячсмитьбюё";

// The mnemonic letter of a text ("Мо&дель" gives 'Д'), upper case; none when it has none.
QChar mnemonicOf(const QString& text) {
    const QKeySequence keys = QKeySequence::mnemonic(text);
    if (keys.isEmpty()) {
        return {};
    }
    return QChar(static_cast<char16_t>(keys[0].key() & 0xffff)).toUpper();
}

// Alt and the key that carries `letter`'s twin, as Qt names a key: its upper-case character.
QKeySequence twinKeys(QChar letter) {
    const QChar twin = layoutTwin(letter).toUpper();
    return twin.isNull() ? QKeySequence()
                         : QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(twin.unicode())));
}

// Alt and the twin key of `text`'s mnemonic, while `owner` is shown and enabled (as the mnemonic's
// own shortcut works): `react` runs, and `ambiguous` when other widgets share the keys (a press
// then goes to each in turn, as Qt's own mnemonics do).
template <typename React, typename Ambiguous>
void addTwin(QWidget& owner, const QString& text, React react, Ambiguous ambiguous) {
    const QKeySequence keys = twinKeys(mnemonicOf(text));
    if (keys.isEmpty()) {
        return;
    }
    auto* shortcut = new QShortcut(keys, &owner);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, &owner, react);
    QObject::connect(shortcut, &QShortcut::activatedAmbiguously, &owner, ambiguous);
}

template <typename React>
void addTwin(QWidget& owner, const QString& text, React react) {
    addTwin(owner, text, react, react);
}

// Whether an item of `menu` has `letter` (upper case) as its mnemonic.
bool hasMnemonic(const QMenu& menu, QChar letter) {
    for (const QAction* item : menu.actions()) {
        if (item->isVisible() && item->isEnabled() && mnemonicOf(item->text()) == letter) {
            return true;
        }
    }
    return false;
}

}  // namespace

QChar layoutTwin(QChar c) {
    const bool upper = c.isUpper();
    const char16_t lower = c.toLower().unicode();
    for (std::size_t i = 0; kLatinKeys[i] != 0; ++i) {
        const char16_t twin = lower == kLatinKeys[i]     ? kRussianKeys[i]
                              : lower == kRussianKeys[i] ? kLatinKeys[i]
                                                         : u'\0';
        if (twin != 0) {
            return upper ? QChar(twin).toUpper() : QChar(twin);
        }
    }
    return {};
}

MenuKeys::MenuKeys(QMainWindow& window) : QObject(&window) {
    QMenuBar* bar = window.menuBar();
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), &window);
    f10->setContext(Qt::WindowShortcut);
    connect(f10, &QShortcut::activated, bar, [bar] {
        if (!bar->actions().isEmpty()) {
            bar->setActiveAction(bar->actions().constFirst());
        }
    });
    for (QAction* title : bar->actions()) {
        addTwin(*bar, title->text(), [bar, title] { bar->setActiveAction(title); });
    }
    for (QMenu* menu : window.findChildren<QMenu*>()) {
        menu->installEventFilter(this);
    }
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (QWidget* buddy = label->buddy()) {
            addTwin(*label, label->text(), [buddy] { buddy->setFocus(Qt::ShortcutFocusReason); });
        }
    }
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        addTwin(
            *button, button->text(), [button] { button->animateClick(); },
            [button] { button->setFocus(Qt::ShortcutFocusReason); });
    }
}

// A letter typed in an open menu that no item has for its mnemonic goes to the menu as the
// letter on the same key in the other layout.
bool MenuKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    auto* menu = static_cast<QMenu*>(watched);
    if (key->text().size() != 1 || (key->modifiers() & ~(Qt::ShiftModifier | Qt::AltModifier))) {
        return false;
    }
    const QChar typed = key->text().at(0);
    const QChar twin = layoutTwin(typed);
    if (twin.isNull() || hasMnemonic(*menu, typed.toUpper()) ||
        !hasMnemonic(*menu, twin.toUpper())) {
        return false;
    }
    QKeyEvent translated(QEvent::KeyPress, Qt::Key(twin.toUpper().unicode()), key->modifiers(),
                         QString(twin));
    QCoreApplication::sendEvent(menu, &translated);
    return true;
}

}  // namespace velmora

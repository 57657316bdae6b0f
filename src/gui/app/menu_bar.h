#pragma once

#include <QFrame>

class QMenu;
class QToolButton;

namespace velmora {

// The bar along the bottom of the main window: one text button "Файл" that opens the menu of the
// window's commands upward from the bar; F10 anywhere in the window opens it too, its first item
// active for the arrow keys and Enter. "Выход" shows the window's Ctrl+Q beside it.
class MenuBar final : public QFrame {
    Q_OBJECT

public:
    static constexpr int kHeight = 26;

    explicit MenuBar(QWidget* parent = nullptr);

    QToolButton& fileButton() const { return *fileButton_; }

    // Puts "Позиция..." (40011, the position window) first in the menu. The program does; a
    // window without it has the two items of the handheld.
    void addPositionItem();
    QMenu& fileMenu() const { return *fileMenu_; }

Q_SIGNALS:
    // A menu item was chosen: 40011 the position window, 40003 About, 40009 Exit.
    void commandChosen(int command);

private:
    void openMenu();
    void openMenuFromKeyboard();

    QToolButton* fileButton_;
    QMenu* fileMenu_;
};

}  // namespace velmora

/*
 * Builds the position window's menu bar and hands back the commands in it as one struct of action
 * pointers. One call from outside runs the three menu builders in the order their titles stand in
 * the bar, and each writes its actions into the same PositionActions while taking what it needs:
 * the undo stack for editing, the docks for viewing. Nearly every command goes through one helper
 * that gives it a name, keys and a place in both menu and window. Apart from undo, redo and the
 * docks' own handling, the actions do nothing until the caller connects them.
 */
#include "gui/position/window/position_actions.h"

#include <QAction>
#include <QCoreApplication>
#include <QDockWidget>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QUndoStack>

#include "gui/position/window/language_menu.h"

namespace velmora {
namespace {

// An item of `menu` whose keys work anywhere in the window, the menu bar shown or not.
QAction* addItem(QMainWindow& window, QMenu* menu, const QString& name, const QString& text,
                 const QKeySequence& keys = {}) {
    // The window is the parent, so it deletes the action; the menu only lists it and would not.
    auto* item = new QAction(text, &window);
    item->setObjectName(name);
    // With the default empty sequence the item simply has no keys and is reached through the menu.
    item->setShortcut(keys);
    item->setShortcutContext(Qt::WindowShortcut);
    menu->addAction(item);
    // Qt fires a window shortcut only through a visible widget that holds the action. A hidden
    // menu bar cannot serve for that, so without this line Ctrl+S would stop working as soon as
    // the bar is hidden.
    window.addAction(item);
    return item;
}

// Adds more than the submenu: after the exports come a separator and the two print items, placed
// in the File menu itself. The caller therefore has to call this at the point where the whole
// group belongs, and puts its own separators around it.
void addExportMenu(QMainWindow& window, QMenu* fileMenu, PositionActions& actions) {
    // These free functions have no tr() of their own, so the context is given by hand.
    // Translations are looked up by the context and the exact source text, mnemonic mark included:
    // changing either loses the translation until the catalogue follows.
    QMenu* menu = fileMenu->addMenu(QCoreApplication::translate("PositionWindow", "&Экспорт"));
    menu->setObjectName(QStringLiteral("exportMenu"));
    actions.exportPng = addItem(window, menu, QStringLiteral("exportPng"),
                                QCoreApplication::translate("PositionWindow", "График в &PNG..."));
    // P of the item above and З of this one are on the same physical key. MenuKeys translates a
    // letter only when no item has it as typed, so that key picks plain PNG in the Latin layout
    // and the given size in the Russian one. A new item's mnemonic has to differ from those
    // already in its menu.
    actions.exportPngSized = addItem(
        window, menu, QStringLiteral("exportPngSized"),
        QCoreApplication::translate("PositionWindow", "График в PNG &заданного размера..."));
    actions.exportSvg = addItem(window, menu, QStringLiteral("exportSvg"),
                                QCoreApplication::translate("PositionWindow", "График в &SVG..."));
    actions.exportLegs = addItem(window, menu, QStringLiteral("exportLegs"),
                                 QCoreApplication::translate("PositionWindow", "&Ноги в CSV..."));
    actions.exportTable =
        addItem(window, menu, QStringLiteral("exportTable"),
                QCoreApplication::translate("PositionWindow", "&Таблица в CSV..."));
    fileMenu->addSeparator();
    actions.printPreview =
        addItem(window, fileMenu, QStringLiteral("printPreview"),
                QCoreApplication::translate("PositionWindow", "Пред&варительный просмотр..."));
    actions.print =
        addItem(window, fileMenu, QStringLiteral("print"),
                QCoreApplication::translate("PositionWindow", "Пе&чать..."), QKeySequence::Print);
}

void addFileMenu(QMainWindow& window, PositionActions& actions) {
    QMenu* menu = window.menuBar()->addMenu(QCoreApplication::translate("PositionWindow", "&Файл"));
    actions.newFile =
        addItem(window, menu, QStringLiteral("new"),
                QCoreApplication::translate("PositionWindow", "&Новая позиция"), QKeySequence::New);
    actions.open =
        addItem(window, menu, QStringLiteral("open"),
                QCoreApplication::translate("PositionWindow", "&Открыть..."), QKeySequence::Open);
    // Handed out as the submenu itself, still empty, since the paths are not known here.
    actions.recentFiles =
        menu->addMenu(QCoreApplication::translate("PositionWindow", "&Последние файлы"));
    actions.recentFiles->setObjectName(QStringLiteral("recentMenu"));
    menu->addSeparator();
    actions.save =
        addItem(window, menu, QStringLiteral("save"),
                QCoreApplication::translate("PositionWindow", "&Сохранить"), QKeySequence::Save);
    actions.saveAs = addItem(window, menu, QStringLiteral("saveAs"),
                             QCoreApplication::translate("PositionWindow", "Сохранить &как..."),
                             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    menu->addSeparator();
    // The day's chain of the exchange: the market re-marked, the legs as they are.
    actions.importMarket =
        addItem(window, menu, QStringLiteral("importMarket"),
                QCoreApplication::translate("PositionWindow", "&Импорт рынка..."));
    actions.reloadMarket = addItem(window, menu, QStringLiteral("reloadMarket"),
                                   QCoreApplication::translate("PositionWindow", "Обновить &рынок"),
                                   QKeySequence(Qt::Key_F5));
    menu->addSeparator();
    addExportMenu(window, menu, actions);
    menu->addSeparator();
    actions.close = addItem(window, menu, QStringLiteral("close"),
                            QCoreApplication::translate("PositionWindow", "&Закрыть окно"),
                            QKeySequence(Qt::CTRL | Qt::Key_W));
}

void addEditMenu(QMainWindow& window, QUndoStack& stack, PositionActions& actions) {
    QMenu* menu =
        window.menuBar()->addMenu(QCoreApplication::translate("PositionWindow", "&Правка"));
    // The stack connects this action to its own undo(), enables it only while there is something
    // to undo, and appends the command's text to the prefix given here. The caller connects
    // nothing, and text set by hand would be overwritten when the stack changes.
    actions.undo =
        stack.createUndoAction(&window, QCoreApplication::translate("PositionWindow", "&Отменить"));
    actions.undo->setObjectName(QStringLiteral("undo"));
    // A standard key passed to setShortcut gives only the first of the platform's bindings, Ctrl+Z
    // on Windows. A focused QLineEdit claims that key for its own undo before the window's
    // shortcut sees it.
    actions.undo->setShortcut(QKeySequence::Undo);
    actions.redo = stack.createRedoAction(
        &window, QCoreApplication::translate("PositionWindow", "&Повторить"));
    actions.redo->setObjectName(QStringLiteral("redo"));
    // Two sequences need setShortcuts; a second setShortcut call would replace the first.
    actions.redo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    // The stack made these two, so they did not pass through addItem and get its last steps here,
    // including the place in the window that keeps their keys alive without the menu bar.
    for (QAction* item : {actions.undo, actions.redo}) {
        item->setShortcutContext(Qt::WindowShortcut);
        menu->addAction(item);
        window.addAction(item);
    }
    menu->addSeparator();
    // The legs or the dates x prices, whichever has the focus: the selected cells, or all.
    actions.copy =
        addItem(window, menu, QStringLiteral("copy"),
                QCoreApplication::translate("PositionWindow", "Коп&ировать"), QKeySequence::Copy);
    menu->addSeparator();
    actions.addLeg = addItem(window, menu, QStringLiteral("addLeg"),
                             QCoreApplication::translate("PositionWindow", "&Добавить ногу"),
                             QKeySequence(Qt::Key_Insert));
    actions.duplicateLeg = addItem(window, menu, QStringLiteral("duplicateLeg"),
                                   QCoreApplication::translate("PositionWindow", "&Копия ноги"),
                                   QKeySequence(Qt::CTRL | Qt::Key_D));
    // Ctrl is part of the keys because the shortcut holds for the whole window: plain Delete stays
    // with the widget that has the focus.
    actions.removeLeg = addItem(window, menu, QStringLiteral("removeLeg"),
                                QCoreApplication::translate("PositionWindow", "&Удалить ногу"),
                                QKeySequence(Qt::CTRL | Qt::Key_Delete));
    actions.moveLegUp = addItem(window, menu, QStringLiteral("moveLegUp"),
                                QCoreApplication::translate("PositionWindow", "&Выше"),
                                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Up));
    actions.moveLegDown = addItem(window, menu, QStringLiteral("moveLegDown"),
                                  QCoreApplication::translate("PositionWindow", "&Ниже"),
                                  QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Down));
    // Also a click on the legs table's "Экспирация" header.
    actions.sortLegs =
        addItem(window, menu, QStringLiteral("sortLegs"),
                QCoreApplication::translate("PositionWindow", "Упор&ядочить по экспирации"));
}

// The dock shown and in front of any it shares a tab with, before its item moves the focus in.
void showFirst(QAction* item, QDockWidget* dock) {
    // The dock is also the connection's context, so the connection ends with it and the captured
    // pointer is not used after the dock is destroyed.
    QObject::connect(item, &QAction::triggered, dock, [dock] {
        dock->show();
        // Showing a dock that shares a tab does not by itself bring its tab to the front.
        dock->raise();
    });
}

// Both docks must be set: their toggles and signals are used without a null check, though the
// struct's fields start as null.
void addViewMenu(QMainWindow& window, PositionDocks docks, PositionActions& actions) {
    QMenu* menu = window.menuBar()->addMenu(QCoreApplication::translate("PositionWindow", "&Вид"));
    // Alt with the digits 1 to 9 follows the order of the items. Mnemonics also use Alt, but with
    // letters, so the two sets do not collide.
    actions.focusLegs = addItem(window, menu, QStringLiteral("focusLegs"),
                                QCoreApplication::translate("PositionWindow", "К &ногам"),
                                QKeySequence(Qt::ALT | Qt::Key_1));
    actions.focusMarket = addItem(window, menu, QStringLiteral("focusMarket"),
                                  QCoreApplication::translate("PositionWindow", "К &рынку"),
                                  QKeySequence(Qt::ALT | Qt::Key_2));
    actions.focusScenario = addItem(window, menu, QStringLiteral("focusScenario"),
                                    QCoreApplication::translate("PositionWindow", "К &сценарию"),
                                    QKeySequence(Qt::ALT | Qt::Key_3));
    actions.focusChart = addItem(window, menu, QStringLiteral("focusChart"),
                                 QCoreApplication::translate("PositionWindow", "К &графику"),
                                 QKeySequence(Qt::ALT | Qt::Key_4));
    actions.focusSummary = addItem(window, menu, QStringLiteral("focusSummary"),
                                   QCoreApplication::translate("PositionWindow", "К с&водке"),
                                   QKeySequence(Qt::ALT | Qt::Key_5));
    actions.focusTable = addItem(window, menu, QStringLiteral("focusTable"),
                                 QCoreApplication::translate("PositionWindow", "К &таблице"),
                                 QKeySequence(Qt::ALT | Qt::Key_6));
    actions.focusGreeks = addItem(window, menu, QStringLiteral("focusGreeks"),
                                  QCoreApplication::translate("PositionWindow", "К гре&кам"),
                                  QKeySequence(Qt::ALT | Qt::Key_7));
    actions.focusSmile = addItem(window, menu, QStringLiteral("focusSmile"),
                                 QCoreApplication::translate("PositionWindow", "К &улыбке"),
                                 QKeySequence(Qt::ALT | Qt::Key_8));
    actions.focusChain = addItem(window, menu, QStringLiteral("focusChain"),
                                 QCoreApplication::translate("PositionWindow", "К &цепочке"),
                                 QKeySequence(Qt::ALT | Qt::Key_9));
    menu->addSeparator();
    actions.resetChart =
        addItem(window, menu, QStringLiteral("resetChart"),
                QCoreApplication::translate("PositionWindow", "Весь &диапазон цен"),
                QKeySequence(Qt::CTRL | Qt::Key_0));
    actions.showCone = addItem(window, menu, QStringLiteral("showCone"),
                               QCoreApplication::translate("PositionWindow", "Конус в&ероятности"));
    // Starts unchecked, and a click flips the mark before triggered is emitted, so a slot reads
    // the new state.
    actions.showCone->setCheckable(true);
    menu->addSeparator();
    for (QDockWidget* dock : {docks.legs, docks.market}) {
        // This action is the dock's own: its text is the dock's title and Qt keeps its mark in
        // step with the dock, however it was shown or hidden. That is why it is neither connected
        // here nor returned in PositionActions.
        menu->addAction(dock->toggleViewAction());
    }
    // Qt runs slots in the order they were connected. Connecting here, before the actions reach
    // the caller, means the dock is already shown and raised when the caller's slot moves the
    // focus; a hidden widget could not take it.
    showFirst(actions.focusLegs, docks.legs);
    showFirst(actions.focusMarket, docks.market);
    menu->addSeparator();
    addLanguageMenu(*menu, window);
}

}  // namespace

// Call it once per window, as each call appends another set of menus, and before MenuKeys is
// constructed, which looks only at the menus present at that moment. The returned pointers are
// plain, not owning, and hold only while the window lives.
PositionActions addPositionMenus(QMainWindow& window, QUndoStack& stack, PositionDocks docks) {
    PositionActions actions;
    addFileMenu(window, actions);
    addEditMenu(window, stack, actions);
    addViewMenu(window, docks, actions);
    return actions;
}

}  // namespace velmora

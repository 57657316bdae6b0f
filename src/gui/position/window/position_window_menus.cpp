// The position window's menus and their keys: every command has a menu item with a mnemonic,
// and the frequent ones a shortcut.
#include <QAction>
#include <QApplication>
#include <QDateTimeEdit>
#include <QDockWidget>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QUndoStack>

#include "gui/position/greeks/greeks_tab.h"
#include "gui/position/legs/legs_table.h"
#include "gui/position/panels/market_panel.h"
#include "gui/position/document/position_document.h"
#include "gui/position/window/position_window.h"
#include "gui/position/panels/price_chart_view.h"
#include "gui/position/table/profit_table_tab.h"
#include "gui/position/panels/scenario_panel.h"
#include "gui/position/window/window_settings.h"

namespace velmora {

// Makes the item a direct child of the window and gives it an object name, the two things action()
// finds it by, so a name must be unique among the window's actions. An empty key sequence, as the
// export items pass, leaves the item without a shortcut.
QAction* PositionWindow::addAction(QMenu* menu, const QString& name, const QString& text,
                                   const QKeySequence& keys, const std::function<void()>& run) {
    auto* item = new QAction(text, this);
    item->setObjectName(name);
    item->setShortcut(keys);
    item->setShortcutContext(Qt::WindowShortcut);
    // The signal's checked flag is dropped here. The lambda holds its own copy of run, because the
    // reference passed in ends with the call.
    connect(item, &QAction::triggered, this, [run] { run(); });
    menu->addAction(item);
    // The qualified name is needed: this class's own addAction hides the base class's overloads.
    QMainWindow::addAction(item);  // its keys work while the menu bar is hidden too
    return item;
}

// Looks among the window's direct children, so an action owned by a menu, such as a recent file's,
// is not found. The result is null when no action has the name, and callers must check it, as
// updateCopyAction does.
QAction* PositionWindow::action(const QString& name) const {
    return findChild<QAction*>(name, Qt::FindDirectChildrenOnly);
}

// The order of the calls is the order of the menus on the bar. The widgets must exist before this
// runs: the edit menu reads the document's undo stack and the focus of both tables, and the view
// menu lists the docks.
void PositionWindow::buildMenus() {
    buildFileMenu();
    buildEditMenu();
    buildViewMenu();
}

void PositionWindow::buildFileMenu() {
    QMenu* menu = menuBar()->addMenu(QStringLiteral("&Файл"));
    addAction(menu, QStringLiteral("new"), QStringLiteral("&Новая позиция"), QKeySequence::New,
              [this] { newFile(); });
    addAction(menu, QStringLiteral("open"), QStringLiteral("&Открыть..."), QKeySequence::Open,
              [this] { openFile(); });
    // Starts empty; its items come from fillRecentMenu, which needs this pointer set.
    recentMenu_ = menu->addMenu(QStringLiteral("&Последние файлы"));
    recentMenu_->setObjectName(QStringLiteral("recentMenu"));
    menu->addSeparator();
    addAction(menu, QStringLiteral("save"), QStringLiteral("&Сохранить"), QKeySequence::Save,
              [this] { save(); });
    addAction(menu, QStringLiteral("saveAs"), QStringLiteral("Сохранить &как..."),
              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), [this] { saveAs(); });
    menu->addSeparator();
    buildExportMenu(menu);
    menu->addSeparator();
    addAction(menu, QStringLiteral("close"), QStringLiteral("&Закрыть окно"),
              QKeySequence(Qt::CTRL | Qt::Key_W), [this] { close(); });
}

void PositionWindow::buildEditMenu() {
    QMenu* menu = menuBar()->addMenu(QStringLiteral("&Правка"));
    QUndoStack& stack = document_->undoStack();
    // The stack makes these two actions itself and keeps their enabled state and text in step with
    // its commands, the given word being the prefix of the text.
    QAction* undo = stack.createUndoAction(this, QStringLiteral("&Отменить"));
    undo->setObjectName(QStringLiteral("undo"));
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = stack.createRedoAction(this, QStringLiteral("&Повторить"));
    redo->setObjectName(QStringLiteral("redo"));
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    // These actions did not come through addAction, so its last steps are repeated here: the
    // window-wide context, the menu entry, and the window's own list that keeps the keys working
    // without the menu bar.
    for (QAction* item : {undo, redo}) {
        item->setShortcutContext(Qt::WindowShortcut);
        menu->addAction(item);
        QMainWindow::addAction(item);
    }
    menu->addSeparator();
    // The legs or the dates x prices, whichever has the focus: the selected cells, or all.
    addAction(menu, QStringLiteral("copy"), QStringLiteral("Коп&ировать"), QKeySequence::Copy,
              [this] { copyTable(); });
    // Copy is enabled while one of the two tables holds the focus, so its state is worked out
    // again whenever the focus moves anywhere in the application.
    connect(qApp, &QApplication::focusChanged, this, [this] { updateCopyAction(); });
    // Sets the state before the first focus change. It must follow the addAction above, since the
    // item is looked up by its name.
    updateCopyAction();
    menu->addSeparator();
    addAction(menu, QStringLiteral("addLeg"), QStringLiteral("&Добавить ногу"),
              QKeySequence(Qt::Key_Insert), [this] { addLeg(); });
    addAction(menu, QStringLiteral("duplicateLeg"), QStringLiteral("&Копия ноги"),
              QKeySequence(Qt::CTRL | Qt::Key_D), [this] { duplicateLeg(); });
    addAction(menu, QStringLiteral("removeLeg"), QStringLiteral("&Удалить ногу"),
              QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] { removeLeg(); });
    addAction(menu, QStringLiteral("moveLegUp"), QStringLiteral("&Выше"),
              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Up), [this] { moveLeg(-1); });
    addAction(menu, QStringLiteral("moveLegDown"), QStringLiteral("&Ниже"),
              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Down), [this] { moveLeg(1); });
}

// Commands that move the focus by Alt and a digit, then the chart's range reset and the docks. The
// digits 5 to 7 go to tabs 0 to 2, so these indexes must match the order in which the tabs were
// added.
void PositionWindow::buildViewMenu() {
    QMenu* menu = menuBar()->addMenu(QStringLiteral("&Вид"));
    addAction(menu, QStringLiteral("focusLegs"), QStringLiteral("К &ногам"),
              QKeySequence(Qt::ALT | Qt::Key_1), [this] { legsTable_->setFocus(); });
    addAction(menu, QStringLiteral("focusMarket"), QStringLiteral("К &рынку"),
              QKeySequence(Qt::ALT | Qt::Key_2), [this] { market_->nowEdit().setFocus(); });
    addAction(menu, QStringLiteral("focusScenario"), QStringLiteral("К &сценарию"),
              QKeySequence(Qt::ALT | Qt::Key_3),
              [this] { scenario_->dateSlider().setFocus(); });
    addAction(menu, QStringLiteral("focusChart"), QStringLiteral("К &графику"),
              QKeySequence(Qt::ALT | Qt::Key_4), [this] { chart_->setFocus(); });
    addAction(menu, QStringLiteral("focusSummary"), QStringLiteral("К с&водке"),
              QKeySequence(Qt::ALT | Qt::Key_5), [this] {
                  tabs_->setCurrentIndex(0);
                  tabs_->setFocus();
              });
    addAction(menu, QStringLiteral("focusTable"), QStringLiteral("К &таблице"),
              QKeySequence(Qt::ALT | Qt::Key_6), [this] {
                  // The tab is brought to the front first: a widget on a hidden page cannot take
                  // the keyboard focus until it is shown.
                  tabs_->setCurrentIndex(1);
                  table_->tableView().setFocus();
              });
    addAction(menu, QStringLiteral("focusGreeks"), QStringLiteral("К гре&кам"),
              QKeySequence(Qt::ALT | Qt::Key_7), [this] {
                  tabs_->setCurrentIndex(2);
                  greeks_->chart(GreekKind::delta).setFocus();
              });
    menu->addSeparator();
    addAction(menu, QStringLiteral("resetChart"), QStringLiteral("Весь &диапазон цен"),
              QKeySequence(Qt::CTRL | Qt::Key_0), [this] { chart_->resetView(); });
    menu->addSeparator();
    // Lists the docks that exist at this moment; one created later would get no item. The toggle
    // action belongs to its dock and follows the dock's title and visibility.
    for (QDockWidget* dock : findChildren<QDockWidget*>()) {
        menu->addAction(dock->toggleViewAction());
    }
}

// Rebuilds the submenu from the stored settings, so it can be called again after any change to the
// list. clear() also deletes the old items, which the menu owns.
void PositionWindow::fillRecentMenu() {
    recentMenu_->clear();
    const QStringList files = readWindowSettings().recentFiles;
    int number = 1;
    for (const QString& path : files) {
        // The number becomes the mnemonic, and an ampersand in the name is doubled so that it is
        // shown as a character: R&D.txt in third place gives "&3 R&&D.txt", read as "3 R&D.txt".
        // The name goes in last, so a percent sign in it is not taken for a placeholder.
        QAction* item = recentMenu_->addAction(
            QStringLiteral("&%1 %2").arg(number++).arg(QFileInfo(path).fileName().replace(u'&', QStringLiteral("&&"))));
        item->setToolTip(path);
        // The text shows the bare file name, so the full path is kept with the item.
        item->setData(path);
        connect(item, &QAction::triggered, this, [this, path] { openPath(path); });
    }
    // With no files the submenu is greyed out instead of opening empty.
    recentMenu_->setEnabled(!files.isEmpty());
}

// The list is read from the settings again, not from the menu, so entries stored since the last
// fill are kept. Writing must come first, because fillRecentMenu reads the stored list back.
void PositionWindow::rememberFile(const QString& path) {
    writeRecentFiles(withRecentFile(readWindowSettings().recentFiles, path));
    fillRecentMenu();
}

}  // namespace velmora

#pragma once

class QAction;
class QDockWidget;
class QMainWindow;
class QMenu;
class QUndoStack;

namespace velmora {

// The position window's commands, each an action with its menu item and its keys. Their object
// names are the ones below ("new", "open", "undo", "addLeg", ...): what a user's tool for
// automation sees of them.
struct PositionActions {
    // Файл, with its submenus of the recent files and of the exports.
    QAction* newFile = nullptr;
    QAction* open = nullptr;
    QMenu* recentFiles = nullptr;
    QAction* save = nullptr;
    QAction* saveAs = nullptr;
    QAction* importMarket = nullptr;
    QAction* reloadMarket = nullptr;
    QAction* exportPng = nullptr;
    QAction* exportPngSized = nullptr;
    QAction* exportSvg = nullptr;
    QAction* exportLegs = nullptr;
    QAction* exportTable = nullptr;
    QAction* printPreview = nullptr;
    QAction* print = nullptr;
    QAction* close = nullptr;
    // Правка.
    QAction* undo = nullptr;
    QAction* redo = nullptr;
    QAction* copy = nullptr;
    QAction* addLeg = nullptr;
    QAction* duplicateLeg = nullptr;
    QAction* removeLeg = nullptr;
    QAction* moveLegUp = nullptr;
    QAction* moveLegDown = nullptr;
    QAction* sortLegs = nullptr;
    // Вид.
    QAction* focusLegs = nullptr;
    QAction* focusMarket = nullptr;
    QAction* focusScenario = nullptr;
    QAction* focusChart = nullptr;
    QAction* focusSummary = nullptr;
    QAction* focusTable = nullptr;
    QAction* focusGreeks = nullptr;
    QAction* focusSmile = nullptr;
    QAction* focusChain = nullptr;
    QAction* resetChart = nullptr;
    // Checked while the chart shades the front price's probability cone at the chosen date.
    QAction* showCone = nullptr;
};

// The window's docks, which Вид shows and hides.
struct PositionDocks {
    QDockWidget* legs = nullptr;
    QDockWidget* market = nullptr;
};

// The window's menus in its menu bar, every item with a mnemonic and the frequent ones with their
// standard keys, which work while the menu bar is hidden too: Файл, Правка (undo and redo are the
// stack's own actions) and Вид, which ends with the docks' toggles ("Ноги", "Рынок", checked
// while the dock is shown). "К ногам" and "К рынку" show their dock first when it is hidden. The
// actions belong to the window; what each does, the window connects.
PositionActions addPositionMenus(QMainWindow& window, QUndoStack& stack, PositionDocks docks);

}  // namespace velmora

/*
 * Builds the bar's button and its popup menu, and turns a chosen item into a commandChosen signal
 * carrying that item's number. Nothing is carried out here: the main window connects the signal to
 * its runCommand. Click and F10 share openMenu, and the position item is inserted later, on
 * request.
 */
#include "gui/app/menu_bar.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QMenu>
#include <QShortcut>
#include <QToolButton>

#include "gui/app/resources/resource_ids.h"
#include "gui/app/resources/strings.h"
#include "gui/widgets/dialog_font.h"
#include "platform/words.h"
#include "settings/qt_text.h"

namespace velmora {

MenuBar::MenuBar(QWidget* parent)
    : QFrame(parent), fileButton_(new QToolButton(this)), fileMenu_(new QMenu(this)) {
    setObjectName(QStringLiteral("menuBar"));
    setFrameShape(QFrame::StyledPanel);
    setFont(dialogFont({u"System", 8}));
    setAutoFillBackground(true);

    fileButton_->setObjectName(QString::number(resource::kFileMenuCommand));
    fileButton_->setText(toQString(say(resource::kFileMenu)));
    fileButton_->setAutoRaise(true);
    // Without focus on the button, a click on it leaves the focus in the field being edited.
    fileButton_->setFocusPolicy(Qt::NoFocus);
    connect(fileButton_, &QToolButton::clicked, this, &MenuBar::openMenu);

    const auto addItem = [this](const SourceText& text, int command) {
        QAction* action = fileMenu_->addAction(toQString(say(text)));
        action->setData(command);
        connect(action, &QAction::triggered, this,
                [this, command] { Q_EMIT commandChosen(command); });
        return action;
    };
    addItem(resource::kAboutItem, resource::kAboutCommand);
    // The window's Ctrl+Q is shown beside "Выход". Qt lets a menu item's shortcut act only
    // through a menu bar or a widget that holds the item, which this menu has not: the window's
    // own shortcut stays the one Ctrl+Q, never an ambiguous second one.
    QAction* exit = addItem(resource::kExitItem, resource::kExitCommand);
    exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    exit->setShortcutContext(Qt::WidgetShortcut);

    auto* openKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
    openKey->setContext(Qt::WindowShortcut);
    connect(openKey, &QShortcut::activated, this, &MenuBar::openMenuFromKeyboard);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 1, 2, 1);
    layout->addWidget(fileButton_);
    layout->addStretch();
}

// Meant to be called once, as each call inserts another item. On an empty menu value(0) is null,
// and insertAction then appends.
void MenuBar::addPositionItem() {
    QAction* first = fileMenu_->actions().value(0);
    auto* item = new QAction(toQString(say(resource::kPositionItem)), fileMenu_);
    item->setData(resource::kPositionCommand);
    connect(item, &QAction::triggered, this,
            [this] { Q_EMIT commandChosen(resource::kPositionCommand); });
    fileMenu_->insertAction(first, item);
}

// popup takes the menu's top left corner, so the height is subtracted: a menu 70 pixels high
// starts 70 pixels above the button and ends at its top edge.
void MenuBar::openMenu() {
    const QSize size = fileMenu_->sizeHint();
    fileMenu_->popup(fileButton_->mapToGlobal(QPoint(0, -size.height())));
}

// The first item is looked up at each opening, so it is the position item once that was added.
// constFirst needs a menu that is not empty.
void MenuBar::openMenuFromKeyboard() {
    openMenu();
    fileMenu_->setActiveAction(fileMenu_->actions().constFirst());
}

}  // namespace velmora

#include "gui/app/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QShortcut>

#include "gui/app/about_box.h"
#include "gui/app/app_icon.h"
#include "gui/app/menu_bar.h"
#include "gui/app/parameters_page.h"
#include "gui/app/resources/resource_ids.h"
#include "gui/app/resources/strings.h"
#include "gui/position/document/new_position.h"
#include "gui/position/window/position_entry.h"
#include "gui/wizard/wizard_dialog.h"
#include "inputs/calc_params.h"
#include "platform/clock.h"
#include "settings/qt_text.h"
#include "strategy/combination.h"

namespace velmora {

MainWindow::MainWindow() : page_(new ParametersPage(this)), menuBar_(new MenuBar(this)) {
    setObjectName(toQString(resource::kClassName));
    setWindowTitle(toQString(resource::kTitle));
    setWindowIcon(appIcon());
    setAttribute(Qt::WA_QuitOnClose);
    // The size is fixed: the title bar offers minimize and close, no maximize.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(kContentWidth, kContentHeight + MenuBar::kHeight);
    page_->setGeometry(0, 0, kContentWidth, kContentHeight);
    menuBar_->setGeometry(0, kContentHeight, kContentWidth, MenuBar::kHeight);
    connect(menuBar_, &MenuBar::commandChosen, this, &MainWindow::runCommand);
    page_->setWizardOpener([](QWidget& page) { openWizard(page); });

    auto* closeShortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this);
    closeShortcut->setContext(Qt::WindowShortcut);
    connect(closeShortcut, &QShortcut::activated, this,
            [this] { runCommand(resource::kCloseCommand); });
}

void MainWindow::enablePositionWindow() {
    menuBar_->addPositionItem();
    page_->setWizardOpener([](QWidget& page) {
        openWizard(page,
                   [] { openPositionFromCombination(theCombination, calcParams(), localNow()); });
    });
    setNewPositionSource(
        [this](const SYSTEMTIME& now) { return newPosition(page_->positionInputs(), now); }, *this);
}

void MainWindow::runCommand(int command) {
    switch (command) {
        case resource::kCloseCommand: close(); break;
        case resource::kAboutCommand: openAboutBox(*page_); break;
        case resource::kPositionCommand: showPositionWindow(); break;
        case resource::kExitCommand:
            // The windows are not closed first; a position with unsaved changes is asked about.
            if (closePositionWindow()) {
                QCoreApplication::exit(0);
            }
            break;
        default: break;
    }
}

// A modal window of this instance (the results sheet, the wizard, a message box) comes forward
// in place of the main window, which must not cover it.
void MainWindow::bringToFront() {
    if (isMinimized()) {
        showNormal();
    }
    show();
    QWidget* front = QApplication::activeModalWidget();
    if (front == nullptr) {
        front = this;
    }
    front->raise();
    front->activateWindow();
}

// The application ends with the main window, once a position with unsaved changes has been
// saved or let go.
void MainWindow::closeEvent(QCloseEvent* event) {
    if (!closePositionWindow()) {
        event->ignore();
        return;
    }
    event->accept();
    QCoreApplication::exit(0);
}

}  // namespace velmora

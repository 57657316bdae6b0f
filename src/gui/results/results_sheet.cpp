/*
 * Shows the two results pages as tabs of one dialog and copies the shown page's table to the
 * clipboard. A page is activated when the sheet is shown and on each later tab change, and fills
 * its list the first time. Copying by key or menu goes through one shared action, which looks up
 * the list of the current tab. The grid's first strike has to be set before the sheet is shown,
 * since the pages hand it to their models then.
 */
#include "gui/results/results_sheet.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QShortcut>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "gui/results/fair_value_page.h"
#include "gui/results/greeks_page.h"
#include "gui/results/list_copy.h"
#include "gui/results/results_ids.h"
#include "gui/widgets/dialog_builder.h"
#include "gui/widgets/dialog_font.h"
#include "gui/widgets/modal_run.h"
#include "gui/widgets/template_dialog.h"
#include "inputs/calc_params.h"
#include "results/results_state.h"

namespace velmora {

ResultsSheet::ResultsSheet(QWidget* owner)
    : QDialog(owner),
      tabs_(new QTabWidget(this)),
      fairValuePage_(new FairValuePage),
      greeksPage_(new GreeksPage),
      copy_(new QAction(tr("Копировать"), this)) {
    setWindowTitle(tr("Результаты вычислений"));
    setObjectName(QStringLiteral("resultsSheet"));
    setFont(dialogFont({u"System", 8}));
    tabs_->setTabPosition(QTabWidget::South);
    tabs_->setDocumentMode(false);
    tabs_->addTab(fairValuePage_, tr("Справ. стоимость"));
    tabs_->addTab(greeksPage_, tr("Греки"));
    // Any stored page other than 1 opens the first tab.
    tabs_->setCurrentIndex(resultsState().resultsLastPage == 1 ? 1 : 0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tabs_);
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        // Tab changes before the sheet is visible are passed over; showEvent activates whichever
        // page is current by then.
        if (isVisible()) {
            activatePage(index);
        }
    });
    // Before the list's own Ctrl+C, which would copy one cell.
    copy_->setShortcut(QKeySequence::Copy);
    // The action has to belong to the dialog for its shortcut to work there, wherever the focus is
    // among the controls.
    addAction(copy_);
    connect(copy_, &QAction::triggered, this, [this] { copyShownPage(); });
    for (QWidget* page :
         {static_cast<QWidget*>(fairValuePage_), static_cast<QWidget*>(greeksPage_)}) {
        addListMenu(requireControl<QTableView>(*page, results_ids::kList));
    }
    // Shift+F10 sends the same signal as a right click, with the middle of the viewport as the
    // place, so both open one menu.
    connect(new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), this), &QShortcut::activated, this,
            [this] {
                if (QTableView* list = shownList()) {
                    Q_EMIT list->customContextMenuRequested(list->viewport()->rect().center());
                }
            });
}

QTableView* ResultsSheet::shownList() const {
    QWidget* page = tabs_->currentWidget();
    return page != nullptr ? findControl<QTableView>(*page, results_ids::kList) : nullptr;
}

void ResultsSheet::copyShownPage() const {
    const QTableView* list = shownList();
    // A list has no model until its page has been activated.
    if (list != nullptr && list->model() != nullptr) {
        QGuiApplication::clipboard()->setText(tableText(*list->model()));
    }
}

// The menu opens where it was asked for, in the list's viewport.
void ResultsSheet::addListMenu(QTableView& list) {
    auto* menu = new QMenu(&list);
    menu->addAction(copy_);
    // Without this policy the list would not emit customContextMenuRequested on a right click.
    list.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&list, &QWidget::customContextMenuRequested, menu,
            [menu, &list](QPoint at) { menu->popup(list.viewport()->mapToGlobal(at)); });
}

void ResultsSheet::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The page already current causes no currentChanged, so it is activated here. Showing the
    // sheet again does not refill it, because its pending flag is down.
    activatePage(tabs_->currentIndex());
}

void ResultsSheet::activatePage(int index) {
    if (index == 0) {
        fairValuePage_->activate();
    } else if (index == 1) {
        greeksPage_->activate();
    }
}

void openResultsSheet(QWidget& owner) {
    resultsState().resultsFirstStrike = lowestStrike();
    ResultsSheet sheet(&owner);
    // Sized before it runs, because each list is fitted to its page only once, on the first
    // activation.
    coverWidget(sheet, owner);
    runModal(sheet);
}

}  // namespace velmora

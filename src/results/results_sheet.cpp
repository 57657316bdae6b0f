/*
 * Builds the modal results window with its two tabs and tells a page when it comes into view.
 * openResultsSheet stores the grid's first strike in the shared results state, then builds the
 * sheet and runs it; showing it activates the current page, and later tab changes activate the
 * page chosen.
 */
#include "results/results_sheet.h"

#include <QTabWidget>
#include <QVBoxLayout>

#include "inputs/calc_params.h"
#include "platform/ui/dialog_font.h"
#include "platform/ui/modal_run.h"
#include "platform/ui/template_dialog.h"
#include "results/fair_value_page.h"
#include "results/greeks_page.h"
#include "results/results_state.h"

namespace velmora {

ResultsSheet::ResultsSheet(QWidget* owner)
    : QDialog(owner),
      tabs_(new QTabWidget(this)),
      fairValuePage_(new FairValuePage),
      greeksPage_(new GreeksPage) {
    setWindowTitle(QStringLiteral("Результаты вычислений"));
    setObjectName(QStringLiteral("resultsSheet"));
    setFont(dialogFont({u"System", 8}));
    tabs_->setTabPosition(QTabWidget::South);
    tabs_->setDocumentMode(false);
    tabs_->addTab(fairValuePage_, QStringLiteral("Справ. стоимость"));
    tabs_->addTab(greeksPage_, QStringLiteral("Греки"));
    // A stored page other than 1 opens the first tab.
    tabs_->setCurrentIndex(resultsState().resultsLastPage == 1 ? 1 : 0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tabs_);
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        // Tab changes while the sheet is hidden are passed over, since showEvent activates the
        // current page anyway.
        if (isVisible()) {
            activatePage(index);
        }
    });
}

void ResultsSheet::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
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
    coverWidget(sheet, owner);
    runModal(sheet);
}

}  // namespace velmora

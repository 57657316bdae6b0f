/*
 * Builds the page's controls at once but leaves the list empty until the page is first activated,
 * when it is sized and given its model. The constructor raises the pending flag in the shared
 * results state and activate lowers it, so later activations keep the same model.
 */
#include "gui/results/fair_value_page.h"

#include <QTableView>

#include "gui/results/results_ids.h"
#include "gui/results/results_list.h"
#include "gui/results/results_models.h"
#include "gui/results/results_templates.h"
#include "gui/widgets/dialog_builder.h"
#include "inputs/calc_params.h"
#include "results/results_state.h"

namespace velmora {

FairValuePage::FairValuePage(QWidget* parent) : QWidget(parent) {
    buildDialog(*this, kFairValueTemplate);
    resultsState().fairValuePending = true;
}

void FairValuePage::activate() {
    ResultsState& state = resultsState();
    // Recorded before the early return, so that coming back to a filled page counts too.
    state.resultsLastPage = 0;
    if (!state.fairValuePending) {
        return;
    }
    auto& list = requireControl<QTableView>(*this, results_ids::kList);
    fitListToPage(*this, list);
    model_ = new FairValueModel(calcParams(), state.resultsFirstStrike, this);
    setUpResultsList(list, *model_);
    state.fairValuePending = false;
}

}  // namespace velmora

/*
 * Builds the page with its call and put buttons and fills the list on the first activation,
 * guarded by a pending flag in the shared results state. The chosen option type lives in that
 * state as well, so it outlasts the page and is there when the model is created.
 */
#include "gui/results/greeks_page.h"

#include <QRadioButton>
#include <QTableView>

#include "gui/results/results_ids.h"
#include "gui/results/results_list.h"
#include "gui/results/results_models.h"
#include "gui/results/results_templates.h"
#include "gui/widgets/dialog_builder.h"
#include "inputs/calc_params.h"
#include "results/results_state.h"

namespace velmora {
GreeksPage::GreeksPage(QWidget* parent) : QWidget(parent) {
    buildDialog(*this, kGreeksTemplate);
    resultsState().greeksPending = true;
    auto& call = requireControl<QRadioButton>(*this, results_ids::kCall);
    auto& put = requireControl<QRadioButton>(*this, results_ids::kPut);
    (resultsState().greeksShowCall ? call : put).setChecked(true);
    // clicked comes from the user's action and not from setChecked, so the initial choice above
    // does not run chooseType.
    connect(&call, &QRadioButton::clicked, this, [this] { chooseType(true); });
    connect(&put, &QRadioButton::clicked, this, [this] { chooseType(false); });
}

void GreeksPage::activate() {
    ResultsState& state = resultsState();
    state.resultsLastPage = 1;
    if (!state.greeksPending) {
        return;
    }
    auto& list = requireControl<QTableView>(*this, results_ids::kList);
    fitListToPage(*this, list);
    model_ = new GreeksModel(calcParams(), state.resultsFirstStrike, state.greeksShowCall, this);
    setUpResultsList(list, *model_);
    state.greeksPending = false;
}

// A tap on the button already chosen changes nothing.
void GreeksPage::chooseType(bool showCall) {
    ResultsState& state = resultsState();
    if (state.greeksShowCall == showCall) {
        return;
    }
    state.greeksShowCall = showCall;
    // There is no model before the first activation; the choice then waits in the state, and
    // activate hands it to the new model.
    if (model_ != nullptr) {
        model_->setShowCall(showCall);
    }
}

}  // namespace velmora

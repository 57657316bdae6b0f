/*
 * Overwrites or resets the run's global objects in place, so that what one test leaves in them
 * does not reach the next.
 */
#include "support/run_state.h"

#include "chart/payoff_chart.h"
#include "inputs/calc_params.h"
#include "inputs/expiry_calendar.h"
#include "inputs/settings_store.h"
#include "platform/clock.h"
#include "results/results_state.h"
#include "strategy/combination.h"
#include "wizard/wizard_state.h"

namespace velmora::test {

void resetRunState() {
    calcParams() = CalcParams{};
    expiryCalendar() = ExpiryCalendar{};
    theCombination.reset();
    fullChart.reset();
    previewChart.reset();
    resultsState() = ResultsState{};
    resetWizardState();
    // A test's own fixed time must be set after this call, which clears it.
    setFixedLocalNow(std::nullopt);
    setSettingsBackendForTesting(nullptr);
}

}  // namespace velmora::test

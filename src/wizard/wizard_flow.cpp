/*
 * Moves the wizard between its four pages. Going forward checks the page being left, hides it,
 * raises the page number and fills the next page afresh. Going back hides the page, lowers the
 * number and shows the earlier page as it was, except page 2, whose selected offer is rebuilt. The
 * page number lives in the shared wizardState(), so beginWizard has to run before startWizard sets
 * the buttons from it.
 */
#include "wizard/wizard_flow.h"

#include "wizard/chart_page.h"
#include "wizard/leg_editor.h"
#include "wizard/strategy_pages.h"
#include "wizard/wizard_ids.h"
#include "wizard/wizard_state.h"

namespace velmora {
namespace {

constexpr int kFirstPage = 1;
constexpr int kLastPage = 4;

// The number is the array index itself, since slot 0 is unused; that slot must already hold its
// page.
PageView& page(WizardWindows& windows, int number) {
    return *windows.pages[static_cast<std::size_t>(number)];
}

}  // namespace

void beginWizard() {
    wizardState().params = &calcParams();
    wizardState().currentPage = kFirstPage;
}

void startWizard(WizardWindows& windows) {
    enterPage(windows, kFirstPage);
    updateButtons(*windows.frame);
}

void updateButtons(PageView& frame) {
    const std::int32_t current = wizardState().currentPage;
    frame.enableControl(wizard_ids::kBack, current > kFirstPage);
    frame.enableControl(wizard_ids::kNext, current < kLastPage);
}

bool validatePage(WizardWindows& windows, int number) {
    switch (number) {
        case 1: return readOutlook(page(windows, 1));
        case 2: return true;
        case 3: return validateLegPage(page(windows, 3));
        default: return false;  // nothing lies beyond the chart page
    }
}

void enterPage(WizardWindows& windows, int number) {
    switch (number) {
        case 1: showOutlook(page(windows, 1)); break;
        case 2: fillOffers(page(windows, 2), *windows.frame); break;
        case 3: fillLegEditor(page(windows, 3)); break;
        case 4: fillChartPage(page(windows, 4)); break;
        default: return;
    }
    page(windows, number).showPage(true);
}

void reenterPage(WizardWindows& windows, int number) {
    if (number == 2) {
        buildSelectedOffer(page(windows, 2), *windows.frame);
    }
    page(windows, number).showPage(true);
}

void goNext(WizardWindows& windows) {
    WizardState& state = wizardState();
    // A failed check leaves the page shown and the number unchanged. Page 4 fails here too, so the
    // number never passes 4.
    if (!validatePage(windows, state.currentPage)) {
        return;
    }
    page(windows, state.currentPage).showPage(false);
    state.currentPage += 1;
    enterPage(windows, state.currentPage);
    updateButtons(*windows.frame);
}

void goBack(WizardWindows& windows) {
    WizardState& state = wizardState();
    // Page 1 has nothing before it, so the call leaves everything as it is.
    if (state.currentPage < 2) {
        return;
    }
    page(windows, state.currentPage).showPage(false);
    state.currentPage -= 1;
    reenterPage(windows, state.currentPage);
    updateButtons(*windows.frame);
}

}  // namespace velmora

#pragma once

#include <array>

#include "wizard/page_view.h"

namespace velmora {

// The frame and its four pages (slots 1 to 4; slot 0 unused).
struct WizardWindows {
    PageView* frame = nullptr;
    std::array<PageView*, 5> pages{};
};

// At each opening: the parameters of this run, page 1.
void beginWizard();
// Frame initialisation once its pages exist: page 1 filled and shown, the buttons set.
void startWizard(WizardWindows& windows);

// "< Назад" enabled on pages 2 to 4, "Далее >" on pages 1 to 3.
void updateButtons(PageView& frame);
// The check before Next leaves a page.
bool validatePage(WizardWindows& windows, int page);
// Fills a page reached by Next, then shows it.
void enterPage(WizardWindows& windows, int page);
// Shows a page reached by Back; page 2 first rebuilds its selected offer.
void reenterPage(WizardWindows& windows, int page);

void goNext(WizardWindows& windows);
void goBack(WizardWindows& windows);

}  // namespace velmora

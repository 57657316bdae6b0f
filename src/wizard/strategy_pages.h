#pragma once

#include "wizard/page_view.h"

namespace velmora {

// Page 1: the outlook radio buttons and the limited-loss check box.
void showOutlook(PageView& page);
// Stores the selected outlook and the check box; false when no outlook is selected.
bool readOutlook(PageView& page);

// Page 2: the offers for the outlook, the first one selected and built.
void fillOffers(PageView& page, PageView& frame);
// Builds the selected offer and redraws the preview chart; without a buildable selection the
// frame shows an error and nothing changes.
void buildSelectedOffer(PageView& page, PageView& frame);
// A step of the "Смещ" (shift) or "Раздв" (width) spinner: only the sign of `delta` counts.
void stepSpinner(PageView& page, int spinnerId, int delta);

}  // namespace velmora

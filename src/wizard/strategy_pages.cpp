/*
 * Carries the outlook between the first page and the wizard state, then lists the matching offers
 * and builds the selected one. Each list item holds its offer's tag as data, so buildSelectedOffer
 * works from the list alone. The spinners then adjust the strategy and redraw the preview.
 */
#include "wizard/strategy_pages.h"

#include "inputs/input_messages.h"
#include "platform/words.h"
#include "strategy/builders.h"
#include "strategy/catalogue.h"
#include "wizard/wizard_ids.h"
#include "wizard/wizard_state.h"

namespace velmora {
namespace {

using namespace wizard_ids;

// The position in this array is the outlook number kept in the wizard state, so reordering it
// changes what a stored outlook means.
constexpr int kOutlookRadios[4] = {kRise, kFall, kSharpMove, kSideways};
constexpr std::uint32_t kNoSelectionTag = 0xFFFFFFFFU;  // what the list answers without a selection
constexpr std::size_t kCaptionUnits = 63;

}  // namespace

void showOutlook(PageView& page) {
    const std::int32_t outlook = wizardState().outlook;
    // A stored outlook outside 0 to 3 falls back to the first radio button instead of indexing
    // past the array.
    page.setChecked(outlook >= 0 && outlook < 4 ? kOutlookRadios[outlook] : kRise, true);
    page.setChecked(kLimitedLoss, wizardState().limitedLossOnly != 0);
}

bool readOutlook(PageView& page) {
    for (std::int32_t outlook = 0; outlook < 4; ++outlook) {
        if (page.isChecked(kOutlookRadios[outlook])) {
            wizardState().outlook = outlook;
            wizardState().limitedLossOnly = page.isChecked(kLimitedLoss) ? 1 : 0;
            return true;
        }
    }
    return false;
}

void fillOffers(PageView& page, PageView& frame) {
    page.listReset(kOfferList);
    for (const StrategyOffer& offer :
         offersFor(wizardState().outlook, wizardState().limitedLossOnly != 0)) {
        const int index = page.listAdd(kOfferList, offerText(offer));
        page.listSetData(kOfferList, index, offer.tag);
    }
    page.listSelect(kOfferList, 0);
    // Called directly, after listSelect, because it reads the selection back from the list.
    buildSelectedOffer(page, frame);
}

void buildSelectedOffer(PageView& page, PageView& frame) {
    const int selection = page.listSelection(kOfferList);
    std::uint32_t tag = kNoSelectionTag;
    if (selection >= 0) {
        comboCaption() = page.listText(kOfferList, selection).substr(0, kCaptionUnits);
        tag = page.listData(kOfferList, selection);
    }
    // The low 16 bits are the strategy's index and a nonzero upper half means sold: 0x00010005 is
    // index 5, sold. The no-selection tag gives 65535 and so ends in the error below.
    const auto index = static_cast<std::int32_t>(tag & 0xFFFFU);
    const bool isSold = (tag >> 16) != 0;
    if (index > 13) {
        frame.showMessage(say(kUnsupportedOfferText), say(kErrorCaption));
        return;
    }
    buildStrategy(index, isSold);
    page.redrawChart();
}

void stepSpinner(PageView& page, int spinnerId, int delta) {
    if (spinnerId == kShiftSpin) {
        shiftStrikes(delta > 0);
    } else if (spinnerId == kWidthSpin) {
        changeWidth(delta > 0);
    } else {
        return;
    }
    // Laid out and repainted whether or not the grid allowed the step.
    page.redrawChart();
}

}  // namespace velmora

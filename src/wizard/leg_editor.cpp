/*
 * Moves strikes, prices and totals between the page's controls and theCombination, and checks them
 * on the way in. Rows and legs count from 1 while the control id arrays count from 0, hence `r -
 * 1` throughout. priceEdited marks a row, readEditedPrices takes just the marked rows, and
 * showPrices clears the marks once it has written the fields. Strikes are checked in all shown
 * rows before the first one is stored.
 */
#include "wizard/leg_editor.h"

#include <cmath>

#include "inputs/calc_date.h"
#include "inputs/calc_params.h"
#include "inputs/input_messages.h"
#include "platform/clock.h"
#include "platform/text.h"
#include "platform/words.h"
#include "strategy/analysis.h"
#include "strategy/combination.h"
#include "wizard/summary.h"
#include "wizard/wizard_ids.h"
#include "wizard/wizard_state.h"

namespace velmora {
namespace {

using namespace wizard_ids;

// The rows shown: the legs, at most four.
int shownRows() {
    const std::int32_t n = theCombination.legCount();
    return n < 4 ? n : 4;
}

// A strike cut to its whole part, in decimal; a value beyond the 64-bit range (which no strike
// typed or built can reach) is written in the compact form.
std::u16string strikeText(double strike) {
    const double whole = std::trunc(strike);
    // The bound lies just under 2^63, about 9.223e18, because casting a double outside the 64-bit
    // range is undefined. A value that is not a number fails the test too and takes the other
    // path.
    if (std::fabs(whole) < 9.2e18) {
        return formatInteger(static_cast<std::int64_t>(whole));
    }
    return formatFixed(whole, 0);
}

// The model prices no strike of 0 or below: such a field fails like a bad price, with the message
// and the focus on it, before any strike is read.
bool checkStrikes(PageView& page) {
    for (int r = 1; r <= shownRows(); ++r) {
        if (readInteger(page.text(kRowStrike[r - 1])) <= 0) {
            page.focusControl(kRowStrike[r - 1]);
            page.showMessage(say(kBadParametersText), say(kErrorCaption));
            return false;
        }
    }
    return true;
}

}  // namespace

void fillLegEditor(PageView& page) {
    const std::int32_t n = theCombination.legCount();
    // Row 1 is left as it is. With two legs, row 2 is shown and rows 3 and 4 are hidden, so fields
    // of an earlier, longer combination do not remain.
    for (int r = 2; r <= 4; ++r) {
        for (const int* column : {kRowLabel, kRowStrike, kRowPrice, kRowFairValue}) {
            page.showControl(column[r - 1], n >= r);
        }
    }
    page.setDateTime(kCalcDate, wizardState().params->expiryDate);
    page.setText(kTitle, comboCaption());
    LegLabels labels;
    theCombination.legLabels(labels);
    for (int r = 1; r <= shownRows(); ++r) {
        page.setText(kRowLabel[r - 1], labels[static_cast<std::size_t>(r - 1)]);
        page.setText(kRowStrike[r - 1], strikeText(theCombination.legStrike(r)));
    }
    showPrices(page);
    showTotals(page);
}

void showPrices(PageView& page) {
    for (int r = 1; r <= shownRows(); ++r) {
        const std::u16string price = formatFixedOrEmpty(theCombination.legPrice(r), 1);
        page.setText(kRowPrice[r - 1], price);
        page.setText(kRowFairValue[r - 1], price);
    }
    // Writing the fields is no edit of the user's.
    theCombination.clearPriceEdited();
}

void showTotals(PageView& page) {
    page.setText(kTotalPrice, formatFixedOrEmpty(theCombination.totalPrice, 1));
    page.setText(kTotalFairValue, formatFixedOrEmpty(theCombination.totalFairValue, 1));
}

void readStrikes(PageView& page) {
    for (int r = 1; r <= shownRows(); ++r) {
        const std::int32_t strike = readInteger(page.text(kRowStrike[r - 1]));
        theCombination.setLegStrike(r, static_cast<double>(strike));
    }
}

bool readEditedPrices(PageView& page) {
    for (int r = 1; r <= shownRows(); ++r) {
        // An unmarked field holds the price rounded to one decimal; reading it back would replace
        // a stored 12.34 with 12.3.
        if (theCombination.isPriceEdited(r) == 0) {
            continue;
        }
        double price = 0.0;
        if (!readWholeDecimal(page.text(kRowPrice[r - 1]), price)) {
            // Sets just the focus; the message is left to the callers, which both show it on
            // false.
            page.focusControl(kRowPrice[r - 1]);
            return false;
        }
        theCombination.setLegPrice(r, price);
    }
    return true;
}

void applyStrikes(PageView& page) {
    if (!checkStrikes(page)) {
        return;
    }
    readStrikes(page);
    // Needs the new strikes, so it follows readStrikes. The model's prices replace typed ones, and
    // showPrices then writes them and drops the edit marks.
    theCombination.reprice();
    showPrices(page);
    showTotals(page);
}

void applyPrices(PageView& page) {
    if (!readEditedPrices(page)) {
        page.showMessage(say(kBadParametersText), say(kErrorCaption));
        return;
    }
    theCombination.computeTotals();
    showTotals(page);
}

void priceEdited(int row) {
    theCombination.markPriceEdited(row);
}

bool validateLegPage(PageView& page) {
    if (!checkStrikes(page)) {
        return false;
    }
    // No reprice follows here, unlike in applyStrikes: it would overwrite the typed prices that
    // the next step reads.
    readStrikes(page);
    if (!readEditedPrices(page)) {
        page.showMessage(say(kBadParametersText), say(kErrorCaption));
        return false;
    }
    theCombination.computeTotals();
    showTotals(page);
    const SYSTEMTIME calc = page.dateTime(kCalcDate);
    // Checked last, so on failure the strikes, prices and totals are already stored and only
    // calcDate keeps its former value.
    if (!isCalcDateValid(calc, localNow(), wizardState().params->expiryDate)) {
        page.showMessage(say(kBadCalcDateText), say(kErrorCaption));
        return false;
    }
    theCombination.calcDate = calc;
    return true;
}

std::u16string volatilityTipFor(int row, std::u16string_view typed) {
    const Leg* leg = theCombination.legAt(row);
    double price = 0.0;
    if (leg == nullptr || !readWholeDecimal(firstTextUnits(typed), price)) {
        return {};
    }
    const std::optional<double> volatility = legImpliedVolatility(*leg, price);
    // The reason is worked out only when there is no volatility; otherwise `solved` just fills the
    // argument, which volatilityTip does not look at.
    return volatilityTip(
        volatility, volatility ? NoVolatility::solved : whyNoLegImpliedVolatility(*leg, price));
}

}  // namespace velmora

#pragma once

#include <string>
#include <string_view>

#include "platform/system_time.h"
#include "wizard/page_view.h"

namespace velmora {

// Page 3: the legs of theCombination with their strikes, prices and fair values, the totals and
// the calculation date.
void fillLegEditor(PageView& page);
void showPrices(PageView& page);
void showTotals(PageView& page);
void readStrikes(PageView& page);
// Stores the price fields the user edited; false, with the focus on the field, at the first one
// that is not wholly a number (earlier rows keep what was stored).
bool readEditedPrices(PageView& page);

// "*": typed strikes in, every leg repriced from the model. A strike field that reads as 0 or below
// fails, as it does for "Далее >": the bad-parameters message, the focus on it, nothing changed.
void applyStrikes(PageView& page);
// "Итог": typed prices in, totals recomputed.
void applyPrices(PageView& page);
// The user typed into the price field of a row (1-based).
void priceEdited(int row);
// The check before "Далее >" leaves the page; stores the calculation date on success.
bool validateLegPage(PageView& page);

// The tooltip of a row's price field (1-based) holding `typed` (volatilityTip): the implied
// volatility of that price for the row's leg as the combination holds it (its strike is the one the
// price belongs to, not a strike typed but not yet taken), read as "Итог" reads it from the first
// 31 units. Empty when the row has no leg or the text is not wholly a number.
std::u16string volatilityTipFor(int row, std::u16string_view typed);

}  // namespace velmora

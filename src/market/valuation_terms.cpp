/*
 * Turns the terms into model inputs; the margined style overrides the stored rate and model, so
 * read both through modelRate and styleModel, not the fields.
 */
#include "market/valuation_terms.h"

#include "pricing/day_count.h"

namespace velmora {

double yearsTo(const ValuationTerms& terms, const SYSTEMTIME& expiry) {
    return static_cast<double>(daysBetween(expiry, terms.now)) * kYearsPerDay;
}

double modelRate(const ValuationTerms& terms) {
    return terms.style == OptionStyle::margined ? 0.0 : terms.rate;
}

PricingModel styleModel(const ValuationTerms& terms) {
    return terms.style == OptionStyle::margined ? PricingModel::black : terms.model;
}

}  // namespace velmora

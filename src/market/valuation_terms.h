#pragma once

#include "platform/system_time.h"
#include "pricing/pricing_model.h"

namespace velmora {

// How an option's premium is paid. premium: at the trade, so its value is Black's (or the
// American model's) discounted at the rate. margined: futures-style, as exchanges that margin
// options settle them: the value is not discounted, no premium changes hands at the start and
// early exercise is worth nothing, so every model gives the European value at a rate of 0.
enum class OptionStyle { premium, margined };

// What a chain's prices are read against: the moment of the prices, the rate, the model and the
// option style.
struct ValuationTerms {
    SYSTEMTIME now{};
    double rate = 0.0;
    PricingModel model = PricingModel::black;
    OptionStyle style = OptionStyle::premium;
};

// The years from the terms' "now" to an expiry date, as the legs of a position count them
// (whole days times kYearsPerDay).
double yearsTo(const ValuationTerms& terms, const SYSTEMTIME& expiry);

// The rate the model is given: the terms' rate for premium options, 0 for margined ones.
double modelRate(const ValuationTerms& terms);

// The model under the style: margined options are European whatever the model chosen.
PricingModel styleModel(const ValuationTerms& terms);

}  // namespace velmora

#pragma once

#include <ostream>
#include <vector>

#include "cli/output_format.h"
#include "cli/run_inputs.h"
#include "strategy/catalogue.h"

namespace velmora::cli {

// The offers for the outlook (position, label) as the wizard's strategy page lists them.
void writeOffers(std::ostream& out, Format format, const std::vector<StrategyOffer>& offers);

// The run's combination as built: legs, totals and greeks, both analyses and the probability of
// profit, and with `points` the curve at the calculation date beside the profit at expiry.
void writeStrategy(std::ostream& out, Format format, const RunInputs& inputs,
                   const StrategyOffer& offer, bool points);

}  // namespace velmora::cli

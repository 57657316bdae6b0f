#pragma once

#include <ostream>
#include <string>

#include "cli/output_format.h"
#include "cli/run_inputs.h"
#include "pricing/pricing_model.h"

namespace velmora::cli {

struct IvRequest {
    std::u16string strike;   // read as the leg editor reads a strike
    std::u16string premium;  // read as the leg editor reads a price
    bool isCall = true;
    PricingModel model = PricingModel::black;
    Format format = Format::table;
};

// The implied volatility of the premium for one option of the inputs (the volatility input plays
// no part), as the wizard finds it for a leg; under an American model (whaley, binomial) by
// modelImpliedVolatility at the same futures price and years. Returns the exit code: kNoSolution,
// with "нет решения" and why on `err`, when no volatility gives that premium.
int runIv(const IvRequest& request, const InputTexts& texts, std::ostream& out, std::ostream& err);

}  // namespace velmora::cli

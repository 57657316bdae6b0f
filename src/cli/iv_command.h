#pragma once

#include <ostream>
#include <string>

#include "cli/output_format.h"
#include "cli/run_inputs.h"

namespace velmora::cli {

struct IvRequest {
    std::u16string strike;   // read as the leg editor reads a strike
    std::u16string premium;  // read as the leg editor reads a price
    bool isCall = true;
    Format format = Format::table;
};

// The implied volatility of the premium for one option of the inputs (the volatility input plays
// no part), as the wizard finds it for a leg. Returns the exit code: kNoSolution, with "нет
// решения" on `err`, when no volatility gives that premium.
int runIv(const IvRequest& request, const InputTexts& texts, std::ostream& out, std::ostream& err);

}  // namespace velmora::cli

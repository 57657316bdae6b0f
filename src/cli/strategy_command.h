#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/output_format.h"
#include "cli/run_inputs.h"

namespace velmora::cli {

// One --shift or --widen option: `count` spinner steps, up for a positive count.
struct StrikeSteps {
    bool widen = false;
    std::int64_t count = 0;
};

struct StrategyRequest {
    std::int32_t outlook = 0;  // a MarketOutlook value
    bool limitedLossOnly = false;
    std::optional<std::int64_t> pick;  // none: list the offers
    std::vector<StrikeSteps> steps;    // in the order given
    std::optional<std::u16string> date;
    bool points = false;
    std::optional<std::string> savePosition;  // the position file to write the combination to
    Format format = Format::table;
};

// The strategy command after its options are parsed: reads the inputs (the settings kept
// read-only by the caller), builds offer `pick`, takes the steps as the spinners would, prices it
// for the date and writes it; with `savePosition` it first writes the combination as built to
// that position file, atomically. Returns the exit code; messages go to `err`. A position file
// that cannot be written is output that was not written (kOutputFailed, nothing on `out`).
int runStrategy(const StrategyRequest& request, const InputTexts& texts, std::ostream& out,
                std::ostream& err);

}  // namespace velmora::cli

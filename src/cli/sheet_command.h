#pragma once

#include <ostream>

#include "cli/output_format.h"
#include "cli/run_inputs.h"
#include "pricing/pricing_model.h"

namespace velmora::cli {

// The results sheet of the run's parameters: every strike of the grid from lowestStrike with the
// call's and the put's fair value and five greeks, computed and written one strike at a time.
// Table: the inputs, then a block of calls and a block of puts in the window's formats. CSV: a
// header row, then one row per strike. JSON: {"inputs": {...}, "rows": [...]}, one row per line.
// A greek the model cannot give (no time left) is blank, empty or null. Another model than
// Black prices every option with it (modelPrice, modelGreeks) and says so in a line of the table
// and the input "model"; Black's sheet is the results sheet's, bit for bit.
void writeSheet(std::ostream& out, Format format, const RunInputs& inputs,
                PricingModel model = PricingModel::black);

}  // namespace velmora::cli

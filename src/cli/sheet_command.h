#pragma once

#include <ostream>

#include "cli/output_format.h"
#include "cli/run_inputs.h"

namespace velmora::cli {

// The results sheet of the run's parameters: every strike of the grid from lowestStrike with the
// call's and the put's fair value and five greeks, computed and written one strike at a time.
// Table: the inputs, then a block of calls and a block of puts in the window's formats. CSV: a
// header row, then one row per strike. JSON: {"inputs": {...}, "rows": [...]}, one row per line.
// A greek the model cannot give (no time left) is blank, empty or null.
void writeSheet(std::ostream& out, Format format, const RunInputs& inputs);

}  // namespace velmora::cli

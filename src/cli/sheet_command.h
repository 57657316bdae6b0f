#pragma once

#include <ostream>

#include "cli/output_format.h"
#include "cli/run_inputs.h"

namespace velmora::cli {

// The results sheet of the run's parameters: every strike of the grid from lowestStrike with the call's
// and the put's fair value and five greeks. Rows are computed and written one at a time.
// Table: the inputs, then a block of calls and a block of puts in the window's formats.
void writeSheetTable(std::ostream& out, const RunInputs& inputs);
// CSV: a header row, then one row per strike; every value in its shortest round-trip form, a
// greek the model cannot give (no time left) empty.
void writeSheetCsv(std::ostream& out, const CalcParams& params);
// JSON: {"inputs": {...}, "rows": [...]}, one row per line; a missing greek is null.
void writeSheetJson(std::ostream& out, const RunInputs& inputs);

void writeSheet(std::ostream& out, Format format, const RunInputs& inputs);

}  // namespace velmora::cli

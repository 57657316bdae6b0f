#pragma once

#include "cli/record_writer.h"
#include "cli/run_inputs.h"

namespace velmora::cli {

// The inputs as read. The table shows them in two lines, the page's field names and the expiry
// with the days left; the data holds them as the record "inputs" (the CSV section "input").
// `calcDate`, a strategy's calculation date, is one of the inputs in CSV only: JSON gives it a
// member of its own.
void writeInputs(RecordWriter& out, const RunInputs& inputs, const SYSTEMTIME* calcDate = nullptr);

}  // namespace velmora::cli

#pragma once

#include "cli/record_writer.h"
#include "cli/run_inputs.h"
#include "pricing/pricing_model.h"

namespace velmora::cli {

// The inputs as read. The table shows them in two lines, the page's field names and the expiry
// with the days left; the data holds them as the record "inputs" (the CSV section "input").
// `calcDate`, a strategy's calculation date, is one of the inputs in CSV only: JSON gives it a
// member of its own. A model other than Black (--model) adds the line "Модель: Whaley
// (американские)" and the input "model"; Black's output has neither, as before the models.
void writeInputs(RecordWriter& out, const RunInputs& inputs, const SYSTEMTIME* calcDate = nullptr,
                 PricingModel model = PricingModel::black);

}  // namespace velmora::cli

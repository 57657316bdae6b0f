#pragma once

#include <optional>
#include <string_view>

#include "cli/record_writer.h"
#include "strategy/analysis.h"

namespace velmora::cli {

// An analysis of a payoff. The table shows the heading and the summary box's lines under it;
// the data holds a record of the break-evens and both extremes (JSON: "break_evens",
// "max_profit" and "max_loss" of profit, x, place, x_end and unlimited; CSV: one "break_even"
// line per break-even, then "max_profit_unlimited", "max_profit", "max_profit_at",
// "max_profit_place" and "max_profit_x_end", the same for the loss, the numbers and the place
// left out when unlimited). The place is "at" x, "up_to" x_end (from the start of the prices
// analysed), "from" x (to their end), "between" x and x_end, or "everywhere"; x_end is null in
// JSON and absent from CSV but for "up_to" and "between". An empty analysis is null in JSON
// and absent from CSV.
void reportAnalysis(RecordWriter& out, std::u16string_view heading, const PayoffAnalysis& analysis);
void writeAnalysis(RecordWriter& out, Key key, const PayoffAnalysis& analysis);
// The same members written into the record being written; for an empty analysis each is null in
// JSON and absent from CSV.
void writePayoffMembers(RecordWriter& out, const PayoffAnalysis& analysis);

// The probability of profit: the summary's line in the table; "probability_of_profit" in JSON
// (null when there is none), the line "probability,,of_profit" in CSV (none when there is none).
void reportProbability(RecordWriter& out, const std::optional<double>& probability);
void writeProbability(RecordWriter& out, const std::optional<double>& probability);

}  // namespace velmora::cli

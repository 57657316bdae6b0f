#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "cli/chain_output.h"
#include "cli/record_writer.h"

namespace velmora::cli {

// The quotes of a chain report (cli/chain_output.h).

// The columns of the CSV: a row per quote, its expiry's figures beside it.
std::span<const std::string_view> quoteCsvColumns();

// The table of an expiry's quotes: type, strike, the prices and the volume the file has for any
// quote, the implied volatility (marked * on the smile) or a short word for why none, the
// smile's volatility and delta.
void reportQuotes(RecordWriter& out, const ChainReport& report, std::size_t expiry);
// What the marks and words of the tables mean: those the report used.
void reportLegend(RecordWriter& out, const ChainReport& report);

// "quotes": every quote of every expiry, one to a line, each with its expiry's date; in CSV the
// rows, with the expiry's figures as well.
void writeQuotes(RecordWriter& out, const ChainReport& report);

}  // namespace velmora::cli

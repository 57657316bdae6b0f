#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/output_format.h"
#include "cli/position_chain_output.h"
#include "platform/system_time.h"
#include "position/engine.h"
#include "position/profit_table.h"

namespace velmora::cli {

// A position as the command prints it: the engine of the file under the run's scenario, the
// analysis date, and the dates and prices of the table and the curve (checked: every date a
// valuation date, the grid usable).
struct PositionReport {
    std::string path;  // as given
    PositionEngine engine;
    SYSTEMTIME date{};
    bool table = false;
    std::vector<SYSTEMTIME> dates;
    bool points = false;
    PriceGrid grid;
    std::optional<ChainUse> chain;  // the chain whose market the position is valued against
};

// Table: the file and its market, the legs now at the front futures price (value, profit,
// volatility, implied volatility of the entry, greeks per unit) with the position's greeks, the
// analysis at the date, then the table (a row per price, a column per date) and the curve.
// With a chain, its expiries after the market (position_chain_output.h).
// JSON: {"file", "market", "chain", "legs", "totals", "analysis", "table_prices", "table",
// "points"}, one leg, table row (a date with its profits) and point to a line. CSV: with --table
// the table alone, a header "date" and the prices, a row per date; otherwise one value per row,
// "section,index,field,value". Every number in its shortest round-trip form; none that is not
// a number.
void writePosition(std::ostream& out, Format format, const PositionReport& report);

}  // namespace velmora::cli

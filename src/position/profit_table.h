#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/system_time.h"
#include "position/engine.h"

namespace velmora {

inline constexpr std::int32_t kMaxTablePrices = 100000;
inline constexpr std::size_t kMaxTableDates = 10000;

// `count` prices from `from` to `to`, both included and evenly spaced (one price: `from`).
struct PriceGrid {
    double from = 0.0;
    double to = 0.0;
    std::int32_t count = 0;
};

// Price k of the grid: from + (to - from) * k / (count - 1), the last exactly `to`.
double gridPrice(const PriceGrid& grid, std::int32_t k);
// Why the grid cannot be used: prices finite, 0 <= from <= to, a count of 1 to kMaxTablePrices
// (one price only when from = to).
std::optional<std::u16string> priceGridProblem(const PriceGrid& grid);

// Now, then every expiry up to the last leg's.
std::vector<SYSTEMTIME> nowAndExpiryDates(const PositionEngine& engine);
// `count` (2 or more) dates from now to the last leg's expiry as evenly as whole days allow:
// now, then 00:00 of the days between, then the expiry; a day that would come twice is given
// once. None below 2 or above kMaxTableDates.
std::vector<SYSTEMTIME> evenlySpacedDates(const PositionEngine& engine, std::int32_t count);

// One row of the table: its date, the prices and the profit (money) at each, NaN at a price
// outside the range.
struct TableRow {
    SYSTEMTIME date{};
    std::span<const double> prices;
    std::span<const double> profits;
};
// Receives each row in turn; false stops the table.
using TableRowSink = std::function<bool(const TableRow&)>;

// The profit over dates x prices, handed to `sink` row by row in the order of the dates. Rows
// are computed a block at a time (at most some 256 thousand cells) with the cells split over
// worker threads as the payoff curve splits its points; each cell is computed as on one thread,
// so the table is the same. False, with the messages and no row, when a date is not a valuation
// date (`dates[i]: ...`), the grid cannot be used or there are more than kMaxTableDates dates;
// true otherwise, also when the sink stopped it.
bool streamProfitTable(const PositionEngine& engine, std::span<const SYSTEMTIME> dates,
                       const PriceGrid& grid, const TableRowSink& sink,
                       std::vector<std::u16string>& messages);

// The profit (money) at each price on one date, split over threads in the same way.
std::vector<double> profitCurve(const PositionEngine& engine, const DateTerms& terms,
                                std::span<const double> xs);

}  // namespace velmora

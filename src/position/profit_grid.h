#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/system_time.h"
#include "position/engine.h"
#include "position/profit_table.h"

namespace velmora {

// The profit over dates x prices held whole, as a table on screen keeps it: the rows' dates, the
// columns' prices and the profit in money at each, row after row (NaN at a price outside the
// position's range).
struct ProfitGrid {
    std::vector<SYSTEMTIME> dates;
    std::vector<double> prices;
    std::vector<double> profits;  // dates.size() * prices.size()

    std::size_t rows() const { return dates.size(); }
    std::size_t columns() const { return prices.size(); }
    double at(std::size_t row, std::size_t column) const {
        return profits[row * prices.size() + column];
    }
};

// The grid of streamProfitTable over `dates` and `grid`: every cell as it computes it. False with
// its messages, `out` untouched, when it refuses the dates or the prices.
bool fillProfitGrid(const PositionEngine& engine, std::span<const SYSTEMTIME> dates,
                    const PriceGrid& grid, ProfitGrid& out, std::vector<std::u16string>& messages);

// The texts of the grid for files and the clipboard, '.' as the decimal point whatever the locale.
// A date: "2025-03-12", with the time of day when it is not 00:00 ("2025-01-20T10:00:00").
std::string gridDateText(const SYSTEMTIME& date);
// A number in the shortest form that reads back to the same double; empty when it is no number.
std::string gridNumberText(double value);

// The whole grid as CSV (RFC 4180) in ASCII: a header line "date" and the prices, then each row's
// date and profits; an empty field where a profit is no number; every line ends in CR LF.
std::string profitGridCsv(const ProfitGrid& grid);

// The grid's rows `rows` and columns `columns` for the clipboard, tab-separated: a header line of
// `corner` and the columns' prices, then per row its date and its profits, a cell left empty
// where `included` says no (a selection that is not a rectangle); every line ends in "\n".
std::u16string profitGridTabText(const ProfitGrid& grid, std::span<const std::size_t> rows,
                                 std::span<const std::size_t> columns, std::u16string_view corner,
                                 const std::function<bool(std::size_t, std::size_t)>& included);

// Writes profitGridCsv to `path`, replacing the file atomically (replaceFileAtomically). False
// with the reason in `message`; the file there is then as it was.
bool writeProfitGridCsv(const std::string& path, const ProfitGrid& grid, std::u16string& message);

}  // namespace velmora

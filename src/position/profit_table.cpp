/*
 * Values a position over dates and prices and hands the results out row by row. streamProfitTable
 * checks its whole input, lays out the prices once, and then for each block of dates gathers the
 * terms, fills the cells in parallel runs and passes the rows to the sink. The checks must stay
 * first, since the later steps dereference termsAt and divide by the price count without testing.
 * The date helpers draw on the engine's now and expiries, and profitCurve splits a single date's
 * prices in the same way.
 */
#include "position/profit_table.h"

#include <algorithm>
#include <cmath>

#include "platform/words.h"
#include "position/dates.h"
#include "position/parallel_runs.h"
#include "position/position_check.h"
#include "pricing/day_count.h"

namespace velmora {
namespace {

constexpr std::size_t kCellsPerBlock = std::size_t{1} << 18;

std::string datePath(std::size_t i) {
    return "dates[" + indexText(i) + "]";
}

// The work of one price on a date in priced leg values: an option alive there costs a model
// price (some 60 ns), any other leg some 2 ns, a thirtieth of it.
std::size_t pricedValues(const DateTerms& terms) {
    // Two live options and 30 other legs count as 2 + 1 + 1 = 4. The division drops fewer than 30
    // other legs, and the final 1 keeps the estimate above zero.
    const auto alive = static_cast<std::size_t>(std::count_if(
        terms.legs.begin(), terms.legs.end(), [](const LegAtDate& at) { return at.alive; }));
    return alive + (terms.legs.size() - alive) / 30 + 1;
}

}  // namespace

double gridPrice(const PriceGrid& grid, std::int32_t k) {
    if (k <= 0 || grid.count <= 1) {
        return grid.from;
    }
    // Returning `to` itself avoids the rounding of the formula below, so the last column is
    // exactly the price asked for.
    if (k >= grid.count - 1) {
        return grid.to;
    }
    return grid.from +
           (grid.to - grid.from) * static_cast<double>(k) / static_cast<double>(grid.count - 1);
}

std::optional<std::u16string> priceGridProblem(const PriceGrid& grid) {
    if (!std::isfinite(grid.from) || !std::isfinite(grid.to) || !(grid.from >= 0.0) ||
        !(grid.to >= grid.from)) {
        return say(VELMORA_TR("Position", "цены: нужно 0 <= от <= до"));
    }
    if (grid.count < 1 || grid.count > kMaxTablePrices ||
        (grid.count == 1 && grid.to != grid.from)) {
        return say(VELMORA_TR("Position",
                              "цены: число цен от 1 до 100000 (одна цена, только когда от = до)"));
    }
    return std::nullopt;
}

std::vector<SYSTEMTIME> nowAndExpiryDates(const PositionEngine& engine) {
    std::vector<SYSTEMTIME> dates{engine.now()};
    for (const ExpiryMarket& expiry : engine.position().market.expiries) {
        // Stopping at the first later date relies on the market's expiries being in ascending
        // order.
        if (compareMoments(expiry.date, engine.lastExpiryDate()) > 0) {
            break;
        }
        dates.push_back(expiry.date);
    }
    return dates;
}

std::vector<SYSTEMTIME> evenlySpacedDates(const PositionEngine& engine, std::int32_t count) {
    std::vector<SYSTEMTIME> dates;
    if (count < 2 || static_cast<std::size_t>(count) > kMaxTableDates) {
        return dates;
    }
    const std::int64_t days = daysBetween(engine.now(), engine.lastExpiryDate());
    const std::int64_t steps = count - 1;
    dates.push_back(engine.now());
    std::int64_t previous = 0;
    for (std::int64_t k = 1; k <= steps; ++k) {
        // Whole-number rounding to the nearest day, halves upward. For 10 days and 4 dates the
        // offsets are 3, 7 and 10, and the last k gives `days` exactly. For 2 days and 5 dates
        // they are 1, 1, 2, 2; as they never fall, comparing with the previous one catches every
        // repeat.
        const std::int64_t offset = (2 * k * days + steps) / (2 * steps);  // rounded
        if (offset == previous) {
            continue;
        }
        previous = offset;
        dates.push_back(*daysLater(engine.now(), offset));
    }
    return dates;
}

bool streamProfitTable(const PositionEngine& engine, std::span<const SYSTEMTIME> dates,
                       const PriceGrid& grid, const TableRowSink& sink,
                       std::vector<std::u16string>& messages) {
    std::vector<std::u16string> found;
    if (const auto problem = priceGridProblem(grid)) {
        found.push_back(*problem);
    }
    if (dates.size() > kMaxTableDates) {
        found.push_back(fieldMessage("dates", say(VELMORA_TR("Position", "не больше 10000 дат"))));
    }
    // Problems of the grid and of the number of dates are reported together, but dates are
    // examined only when there are none, and the first bad date ends the search.
    for (std::size_t i = 0; i < dates.size() && found.empty(); ++i) {
        if (const auto problem = engine.valuationDateProblem(dates[i])) {
            found.push_back(fieldMessage(datePath(i), *problem));
        }
    }
    if (!found.empty()) {
        messages = std::move(found);
        return false;
    }
    const auto count = static_cast<std::size_t>(grid.count);
    std::vector<double> prices(count);
    for (std::size_t k = 0; k < count; ++k) {
        prices[k] = gridPrice(grid, static_cast<std::int32_t>(k));
    }
    // The count is at least 1 after the check above. A table of 1000 prices takes 262 rows to a
    // block, one of 100000 takes 2.
    const std::size_t rowsPerBlock = std::max<std::size_t>(1, kCellsPerBlock / count);
    std::vector<DateTerms> terms;
    std::vector<double> cells;
    for (std::size_t first = 0; first < dates.size(); first += rowsPerBlock) {
        const std::size_t rows = std::min(rowsPerBlock, dates.size() - first);
        terms.clear();
        for (std::size_t r = 0; r < rows; ++r) {
            // The dereference rests on valuationDateProblem having accepted each of these dates.
            terms.push_back(*engine.termsAt(dates[first + r]));
        }
        cells.assign(rows * count, 0.0);
        std::size_t values = 0;
        for (const DateTerms& t : terms) {
            values += pricedValues(t) * count;
        }
        forEachRun(cells.size(), values, [&](std::size_t begin, std::size_t end) {
            for (std::size_t c = begin; c < end; ++c) {
                // Cells lie row after row: with 1000 prices, cell 2345 is row 2 of the block at
                // price 345. A run writes just the cells of its own range, while terms and prices
                // are only read.
                cells[c] = engine.profit(terms[c / count], prices[c % count]);
            }
        });
        for (std::size_t r = 0; r < rows; ++r) {
            // The row's spans point into buffers reused by the next block, so a sink must copy
            // what it wants to keep. The sink is called from this loop, outside the parallel runs,
            // and therefore sees the rows one at a time.
            const TableRow row{dates[first + r], prices,
                               std::span<const double>(cells).subspan(r * count, count)};
            if (!sink(row)) {
                return true;
            }
        }
    }
    return true;
}

std::vector<double> profitCurve(const PositionEngine& engine, const DateTerms& terms,
                                std::span<const double> xs) {
    std::vector<double> out(xs.size());
    // Results keep the order of `xs`, which need not be sorted, because each index is written to
    // its own place.
    forEachRun(xs.size(), xs.size() * pricedValues(terms), [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            out[i] = engine.profit(terms, xs[i]);
        }
    });
    return out;
}

}  // namespace velmora

#pragma once

// What the position benchmarks time a table and a date slider with: a table streamed as the
// window and the command stream it, and the dates a slider steps through.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "position/dates.h"
#include "position/engine.h"
#include "position/profit_table.h"

namespace velmora::bench {

// The table streamed, each row's middle cell summed so that none is left uncomputed.
inline double streamedTable(const PositionEngine& engine, const std::vector<SYSTEMTIME>& dates,
                            const PriceGrid& grid) {
    std::vector<std::u16string> messages;
    double sum = 0.0;
    streamProfitTable(
        engine, dates, grid,
        [&](const TableRow& row) {
            sum += row.profits[row.profits.size() / 2];
            return true;
        },
        messages);
    return sum;
}

// The dates a slider steps through: every day from now to the day before the front expiry.
inline std::vector<SYSTEMTIME> sliderDates(const PositionEngine& engine) {
    std::vector<SYSTEMTIME> dates;
    for (std::int64_t day = 1;; ++day) {
        const std::optional<SYSTEMTIME> d = daysLater(engine.now(), day);
        if (!d || compareMoments(*d, engine.frontExpiryDate()) >= 0) {
            return dates;
        }
        dates.push_back(*d);
    }
}

}  // namespace velmora::bench

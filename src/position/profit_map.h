#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "position/engine.h"
#include "position/profit_grid.h"

namespace velmora {

// The profit over dates x prices as the position window's table shows it, a heat map: its rows'
// dates, its columns' prices, what marks its rows and columns, and the span of its amounts.

// Until the chart gives its prices, a table or a chart of the position reaches this share of the
// front futures price either side of it.
inline constexpr double kDefaultPriceShare = 0.25;

// The prices from `low` to `high` when both are given and make a range that reaches above 0; else
// kDefaultPriceShare of `front` either side of it.
std::pair<double, double> shownPriceRange(double front, std::optional<double> low,
                                          std::optional<double> high);

// The table's columns at round prices near the chart's visible ones: `count` multiples of a step
// of 1, 2, 2.5 or 5 times a power of ten, the one nearest the visible width over the count,
// centred on the visible prices and none below zero. The first and the last price; the columns
// spread evenly between them. `low` and `high` themselves when no such step is found.
std::pair<double, double> roundPriceColumns(double low, double high, std::int32_t count);

// What the table is asked for: by the user its dates (a typed list, or the number of dates
// between now and the last expiry) and its number of prices, by the chart the prices it shows.
struct ProfitMapRequest {
    std::u16string dateList;  // as readDateList reads it; empty: the dates by rule
    std::int32_t datesBetween = 0;
    std::optional<double> low;  // none: see shownPriceRange
    std::optional<double> high;
    std::int32_t priceCount = 0;
};

// What marks the table's rows and columns beyond the numbers.
struct ProfitTableMarks {
    std::optional<std::size_t> nowRow;       // the row of now
    std::optional<std::size_t> priceColumn;  // the column nearest the current front futures price
    double currentPrice = 0.0;
    std::vector<bool> expiryRows;  // per row: an expiry that holds a leg
};

struct ProfitMap {
    ProfitGrid grid;
    ProfitTableMarks marks;
    // The least and the greatest profit in the grid (no number left out), zero always among them.
    double lowest = 0.0;
    double highest = 0.0;
    // Why the typed list could not be the rows, which then are the dates by rule; empty when
    // it could, or when there is none.
    std::u16string dateListProblem;
};

// The table the request asks for: the rows of the typed list (or by rule: now, the expiries and
// the dates between), the columns over the shown price range from 0 up, each cell as
// fillProfitGrid values it; now's row and every expiry's are marked, and the column of the front
// futures price when it lies within half a step of the columns. False with fillProfitGrid's
// messages, `out` untouched, when it refuses the dates or the prices, and with workProblem's
// when the cells are more work than kMaxWindowTableWork (position/work_bound.h).
bool buildProfitMap(const PositionEngine& engine, const ProfitMapRequest& request, ProfitMap& out,
                    std::vector<std::u16string>& messages);

}  // namespace velmora

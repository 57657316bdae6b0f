/*
 * Builds the heat map in stages: the dates, the shown prices, a bound on the work, the filled
 * grid, and then the marks and the span of amounts read from that grid. The bound is tested before
 * the grid is filled, so too large a request is refused without valuing a cell. A typed date list
 * that cannot be read does not fail the map: the dates by rule take its place and the reason
 * travels in the result.
 */
#include "position/profit_map.h"

#include <algorithm>
#include <cmath>

#include "platform/words.h"
#include "position/dates.h"
#include "position/profit_table.h"
#include "position/table_dates.h"
#include "position/work_bound.h"

namespace velmora {
namespace {

// The rows: the typed list when it can be the rows, else the dates by rule (`problem` says why).
std::vector<SYSTEMTIME> mapDates(const PositionEngine& engine, const ProfitMapRequest& request,
                                 std::u16string& problem) {
    std::vector<SYSTEMTIME> dates;
    std::u16string why;
    if (!request.dateList.empty() && !readDateList(engine, request.dateList, dates, why)) {
        problem = std::move(why);
        // The list may have been partly read before it failed; clearing it makes the dates by rule
        // replace it whole.
        dates.clear();
    }
    if (dates.empty()) {
        dates = tableDates(engine, request.datesBetween);
    }
    return dates;
}

ProfitTableMarks mapMarks(const PositionEngine& engine, const ProfitGrid& grid,
                          const PriceGrid& prices) {
    const double front = engine.frontPrice();
    ProfitTableMarks marks;
    marks.currentPrice = front;
    marks.expiryRows.resize(grid.rows(), false);
    for (std::size_t r = 0; r < grid.rows(); ++r) {
        if (compareMoments(grid.dates[r], engine.now()) == 0) {
            marks.nowRow = r;
        }
        for (const ResolvedLeg& leg : engine.legs()) {
            const SYSTEMTIME& expiry = engine.position().market.expiries[leg.expiry].date;
            marks.expiryRows[r] = marks.expiryRows[r] || compareMoments(grid.dates[r], expiry) == 0;
        }
    }
    // A grid of one price has from = to, so the step is 0 / 0, a NaN, and the test below fails: no
    // column is marked.
    const double step = (prices.to - prices.from) / (prices.count - 1);
    if (front >= prices.from - step / 2 && front <= prices.to + step / 2) {
        const double k = std::round((front - prices.from) / step);
        // With prices 80 to 120 in 5 columns the step is 10, and a front price of 96 gives k = 2,
        // the column of 100. At the very edge, 125 rounds to 5 and is clamped to the last column,
        // 4.
        marks.priceColumn =
            static_cast<std::size_t>(std::clamp(k, 0.0, static_cast<double>(prices.count - 1)));
    }
    return marks;
}

}  // namespace

// A missing bound is filled from the default share on its own side, but a pair that makes no range
// is replaced whole. With front 100 and a low of 130 alone, the high of 125 lies below it, so the
// result is 75 to 125.
std::pair<double, double> shownPriceRange(double front, std::optional<double> low,
                                          std::optional<double> high) {
    double from = low.value_or(front * (1.0 - kDefaultPriceShare));
    double to = high.value_or(front * (1.0 + kDefaultPriceShare));
    if (!std::isfinite(from) || !std::isfinite(to) || !(to > std::max(from, 0.0))) {
        from = front * (1.0 - kDefaultPriceShare);
        to = front * (1.0 + kDefaultPriceShare);
    }
    return {from, to};
}

std::pair<double, double> roundPriceColumns(double low, double high, std::int32_t count) {
    const double raw = (high - low) / (count - 1);
    if (count < 2 || !std::isfinite(raw) || !(raw > 0.0)) {
        return {low, high};
    }
    // For 83 to 121 in 9 columns the raw step is 4.75 and the exponent 0. Among 1, 2, 2.5, 5 and
    // 10 the nearest by ratio is 5; the centre 102 then gives first = 16, and the columns run from
    // 80 to 120.
    const int exponent = static_cast<int>(std::floor(std::log10(raw)));
    // The step as tenths times 10^exponent: 10, 20, 25, 50 or 100.
    int tenths = 10;
    for (const int candidate : {20, 25, 50, 100}) {
        const double step = candidate / 10.0 * std::pow(10.0, exponent);
        const double best = tenths / 10.0 * std::pow(10.0, exponent);
        if (std::abs(std::log(step / raw)) < std::abs(std::log(best / raw))) {
            tenths = candidate;
        }
    }
    // A multiple of the step, k * tenths * 10^(exponent - 1), as the double nearest to it.
    const auto price = [&](double k) {
        const double units = k * tenths;
        // Small steps divide by a power of ten because 10^-2 has no exact double while 100 has: 25
        // / 100 is 0.25 after a single rounding.
        return exponent >= 1 ? units * std::pow(10.0, exponent - 1)
                             : units / std::pow(10.0, 1 - exponent);
    };
    const double step = price(1.0);
    // Halving before adding keeps the sum from overflowing. The floor of 0 shifts the columns up,
    // without changing their number, when centring would start them below zero.
    const double first = std::max(std::round((low / 2 + high / 2) / step - (count - 1) / 2.0), 0.0);
    const double lowest = price(first);
    const double highest = price(first + count - 1);
    if (!std::isfinite(lowest) || !std::isfinite(highest) || !(highest > lowest)) {
        return {low, high};
    }
    return {lowest, highest};
}

bool buildProfitMap(const PositionEngine& engine, const ProfitMapRequest& request, ProfitMap& out,
                    std::vector<std::u16string>& messages) {
    ProfitMap map;
    const std::vector<SYSTEMTIME> dates = mapDates(engine, request, map.dateListProblem);
    const auto [low, high] = shownPriceRange(engine.frontPrice(), request.low, request.high);
    // A default or given low may be negative, which the grid's check would refuse, so it is raised
    // to 0 here.
    const PriceGrid prices{std::max(low, 0.0), high, request.priceCount};
    // A negative count becomes 0 for the work estimate instead of a huge unsigned number; the
    // grid's own check refuses it afterwards.
    const std::uint64_t cells =
        dates.size() * static_cast<std::uint64_t>(std::max(request.priceCount, 0));
    if (const auto problem = workProblem(engine.position(), cells, kMaxWindowTableWork)) {
        messages = {*problem +
                    say(VELMORA_TR("Position", " в одной таблице: нужно меньше цен или дат"))};
        return false;
    }
    if (!fillProfitGrid(engine, dates, prices, map.grid, messages)) {
        return false;
    }
    map.marks = mapMarks(engine, map.grid, prices);
    for (const double value : map.grid.profits) {
        if (std::isfinite(value)) {
            map.lowest = std::min(map.lowest, value);
            map.highest = std::max(map.highest, value);
        }
    }
    out = std::move(map);
    return true;
}

}  // namespace velmora

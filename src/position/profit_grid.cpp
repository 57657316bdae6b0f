/*
 * Collects the streamed profit table into one row-major grid and turns such a grid into text. The
 * values and the refusals are those of streamProfitTable; the CSV and clipboard writers share the
 * same date and number forms, so a cell reads the same in both. The writers index the arrays
 * unchecked and rely on profits holding rows times columns values.
 */
#include "position/profit_grid.h"

#include "platform/csv_field.h"
#include "platform/shortest_double.h"
#include "position/atomic_file.h"
#include "position/dates.h"

namespace velmora {
namespace {

void appendAscii(std::u16string& text, std::string_view ascii) {
    for (const char c : ascii) {
        // Going through unsigned char keeps a byte above 127 from being sign-extended where char
        // is signed.
        text.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
    }
}

}  // namespace

bool fillProfitGrid(const PositionEngine& engine, std::span<const SYSTEMTIME> dates,
                    const PriceGrid& grid, ProfitGrid& out, std::vector<std::u16string>& messages) {
    ProfitGrid filled;
    filled.dates.assign(dates.begin(), dates.end());
    // The grid has not been checked yet, and a negative count cast to size_t would ask for an
    // enormous reserve.
    if (grid.count > 0) {
        filled.profits.reserve(dates.size() * static_cast<std::size_t>(grid.count));
    }
    const bool made = streamProfitTable(
        engine, dates, grid,
        [&filled](const TableRow& row) {
            // The prices are the same in every row, so the first row's copy serves for all. The
            // row's spans are copied because their storage belongs to the stream.
            if (filled.prices.empty()) {
                filled.prices.assign(row.prices.begin(), row.prices.end());
            }
            filled.profits.insert(filled.profits.end(), row.profits.begin(), row.profits.end());
            return true;
        },
        messages);
    if (!made) {
        return false;
    }
    if (filled.prices.empty()) {  // no dates: the prices alone
        for (std::int32_t k = 0; k < grid.count; ++k) {
            filled.prices.push_back(gridPrice(grid, k));
        }
    }
    out = std::move(filled);
    return true;
}

std::string gridDateText(const SYSTEMTIME& date) {
    return isMidnight(date) ? isoDate(date) : isoDateTime(date);
}

std::string gridNumberText(double value) {
    return shortestFinite(value);
}

std::string profitGridCsv(const ProfitGrid& grid) {
    std::string text = "date";
    for (const double price : grid.prices) {
        text += ',';
        appendShortestFinite(text, price);
    }
    text += kCsvLineEnd;
    for (std::size_t r = 0; r < grid.rows(); ++r) {
        text += gridDateText(grid.dates[r]);  // digits, '-', 'T', ':' and '.': never quoted
        for (std::size_t c = 0; c < grid.columns(); ++c) {
            text += ',';
            appendShortestFinite(text, grid.at(r, c));
        }
        text += kCsvLineEnd;
    }
    return text;
}

// The entries of `rows` and `columns` are indexes into the grid, written in the order given, and
// `included` is asked with those same indexes: rows {3, 5} and column {2} ask for (3, 2) and (5,
// 2).
std::u16string profitGridTabText(const ProfitGrid& grid, std::span<const std::size_t> rows,
                                 std::span<const std::size_t> columns, std::u16string_view corner,
                                 const std::function<bool(std::size_t, std::size_t)>& included) {
    std::u16string text(corner);
    std::string number;
    for (const std::size_t c : columns) {
        text += u'\t';
        number.clear();
        appendShortestFinite(number, grid.prices[c]);
        appendAscii(text, number);
    }
    text += u'\n';
    for (const std::size_t r : rows) {
        appendAscii(text, gridDateText(grid.dates[r]));
        for (const std::size_t c : columns) {
            // The tab is written before the test, so a left-out cell still takes its place and
            // later cells stay under their prices.
            text += u'\t';
            if (included(r, c)) {
                number.clear();
                appendShortestFinite(number, grid.at(r, c));
                appendAscii(text, number);
            }
        }
        text += u'\n';
    }
    return text;
}

bool writeProfitGridCsv(const std::string& path, const ProfitGrid& grid, std::u16string& message) {
    return replaceFileAtomically(path, profitGridCsv(grid), message);
}

}  // namespace velmora

// The profit table held whole: its cells as the engine values them, and its texts for a file and
// for the clipboard.
#include "position/profit_grid.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <stdlib.h>  // mkdtemp

#include <gtest/gtest.h>

#include "position/table_dates.h"
#include "support/position_builders.h"
#include "support/same_bits.h"
#include "support/time_builders.h"

namespace velmora {
namespace {

using test::call;
using test::put;

// Stands in smallGrid for a cell that has no number, which the text writers turn into an empty
// field.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Under the spread rule with the second expiry 10000 below the front, prices below 10000 are
// outside the range: those cells are no number.
Position spreadCalendar() {
    Position p = test::positionOf({call(0, 14000, 1), put(1, 4000, -2), call(3, 4500, 1)});
    p.curveRule = CurveRule::spread;
    // The front keeps the builders' 14300, so this expiry stays 10000 below it under the spread
    // rule: a front price of 8000 would put it at 8000 - 10000 = -2000, where it has no value.
    p.market.expiries[1].futuresPrice = 4300;
    p.market.multiplier = 50;
    return p;
}

TEST(ProfitGrid, EachCellIsTheEnginesProfitAtItsDateAndPrice) {
    const PositionEngine engine = test::engineOf(spreadCalendar(), Scenario{0.05});
    const std::vector<SYSTEMTIME> dates = tableDates(engine, 12);
    ProfitGrid grid;
    std::vector<std::u16string> messages;
    // The low end of 8000 lies under the range start on purpose, so the grid mixes cells with and
    // without numbers.
    ASSERT_TRUE(fillProfitGrid(engine, dates, {8000, 20000, 97}, grid, messages));
    ASSERT_EQ(grid.rows(), dates.size());
    ASSERT_EQ(grid.columns(), 97U);
    ASSERT_EQ(grid.profits.size(), dates.size() * 97);
    int missing = 0;
    for (std::size_t r = 0; r < grid.rows(); ++r) {
        // The terms hang on the date alone, so one set serves the whole row. The dereference
        // relies on tableDates returning dates that the engine can value.
        const DateTerms terms = *engine.termsAt(dates[r]);
        for (std::size_t c = 0; c < grid.columns(); ++c) {
            EXPECT_TRUE(test::sameBits(grid.prices[c],
                                       gridPrice({8000, 20000, 97}, static_cast<std::int32_t>(c))));
            // Compared by bits because a missing cell is NaN, which is unequal to itself under
            // EXPECT_EQ.
            EXPECT_TRUE(test::sameBits(grid.at(r, c), engine.profit(terms, grid.prices[c])))
                << r << ' ' << c;
            missing += std::isnan(grid.at(r, c)) ? 1 : 0;
        }
    }
    EXPECT_GT(missing, 0) << "prices below the range start";

    // What the table refuses leaves the grid as it was.
    const std::vector<SYSTEMTIME> late{test::dateTime(2008, 1, 1)};
    // The grid still holds the fill from above, so clearing or resizing it before the dates are
    // checked would show here as a changed row count.
    EXPECT_FALSE(fillProfitGrid(engine, late, {8000, 20000, 97}, grid, messages));
    EXPECT_FALSE(messages.empty());
    EXPECT_EQ(grid.rows(), dates.size());
    // The low price lies above the high one. Three columns are asked for, so 97 afterwards shows
    // that the refusal came before any resize.
    EXPECT_FALSE(fillProfitGrid(engine, dates, {9000, 8000, 3}, grid, messages));
    EXPECT_EQ(grid.columns(), 97U);
}

// Profits lie row by row, so cell (r, c) is profits[3 * r + c] and the NaN is at row 1, column 0.
// The first date carries a time of day and the second is midnight, which the texts write as a bare
// date.
ProfitGrid smallGrid() {
    ProfitGrid grid;
    grid.dates = {test::positionNow(), test::dateTime(2006, 6, 12)};
    grid.prices = {14000, 14250.5, 0.1};
    grid.profits = {1.5, -0.1, 1.0 / 3.0, kNaN, 1e-300, -12345678.125};
    return grid;
}

// RFC 4180 lines of ASCII, '.' decimals in the shortest form that reads back, an empty field
// where there is no number.
TEST(ProfitGrid, WritesCsvAndTabSeparatedText) {
    EXPECT_EQ(profitGridCsv(smallGrid()),
              "date,14000,14250.5,0.1\r\n"
              "2006-03-14T10:00:00,1.5,-0.1,0.3333333333333333\r\n"
              "2006-06-12,,1e-300,-12345678.125\r\n");
    // Without prices or dates the header still stands, with no trailing comma.
    EXPECT_EQ(profitGridCsv(ProfitGrid{}), "date\r\n");

    const std::size_t rows[] = {1};
    const std::size_t columns[] = {0, 2};
    // The selection drops the first date and the 14250.5 column. The corner text is the caller's,
    // and lines end in a bare line feed, unlike the CSV's.
    EXPECT_EQ(profitGridTabText(smallGrid(), rows, columns, u"Дата",
                                [](std::size_t, std::size_t) { return true; }),
              u"Дата\t14000\t0.1\n2006-06-12\t\t-12345678.125\n");
    const std::size_t both[] = {0, 1};
    // The predicate gets indices of the grid, not places within the selection. The last cell is
    // (1, 2) in the grid and is written; by its place in the selection it would be (1, 1) and left
    // empty. Cell (1, 0) passes the predicate and is empty because it is NaN.
    EXPECT_EQ(profitGridTabText(smallGrid(), both, columns, u"",
                                [](std::size_t r, std::size_t c) { return r != c; }),
              u"\t14000\t0.1\n2006-03-14T10:00:00\t\t0.3333333333333333\n"
              u"2006-06-12\t\t-12345678.125\n");
}

TEST(ProfitGrid, WritesTheFileWholeOrNotAtAll) {
    std::string pattern = (std::filesystem::temp_directory_path() / "velmora-grid-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so the pattern must be a writable string and holds the
    // folder's real name afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path folder = pattern;
    const std::string path = (folder / "table.csv").string();
    {
        // The inner block closes this stream, so the old bytes are on disk before the table
        // replaces them.
        std::ofstream old(path);
        old << "old";
    }
    std::u16string message;
    ASSERT_TRUE(writeProfitGridCsv(path, smallGrid(), message));
    // Binary mode keeps the CR LF line ends as they were written.
    std::ifstream in(path, std::ios::binary);
    std::stringstream written;
    written << in.rdbuf();
    EXPECT_EQ(written.str(), profitGridCsv(smallGrid()));

    EXPECT_FALSE(writeProfitGridCsv((folder / "no" / "such.csv").string(), smallGrid(), message));
    EXPECT_FALSE(message.empty());
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace velmora

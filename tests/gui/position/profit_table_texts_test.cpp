// The texts of the "Таблица" tab's cells and headers as a person reads them: the prices across
// with as many decimals as their step needs and no more (the step as the grid computes it, a
// hair off a power of ten), and a profit that rounds to zero without a sign.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gui/position/table/profit_table_model.h"
#include "position/profit_table.h"
#include "support/gui_fixture.h"
#include "support/time_builders.h"

namespace velmora {
namespace {

// The model of one row over the prices of `grid`, every profit `profit` but those given.
std::unique_ptr<ProfitTableModel> modelOf(const PriceGrid& grid, std::vector<double> profits = {}) {
    ProfitGrid table;
    table.dates = {test::dateTime(2025, 3, 12)};
    for (std::int32_t k = 0; k < grid.count; ++k) {
        table.prices.push_back(gridPrice(grid, k));
    }
    profits.resize(table.prices.size(), 0.0);
    table.profits = std::move(profits);
    auto model = std::make_unique<ProfitTableModel>();
    model->setGrid(std::move(table), ProfitTableMarks{});
    return model;
}

std::vector<std::string> headers(const ProfitTableModel& model) {
    std::vector<std::string> texts;
    for (int c = 0; c < model.columnCount(); ++c) {
        texts.push_back(
            model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().toStdString());
    }
    return texts;
}

using ProfitTableTextsTest = test::GuiTest;

TEST_F(ProfitTableTextsTest, PriceHeadersHaveTheDecimalsTheirStepNeeds) {
    struct Case {
        PriceGrid grid;
        std::vector<std::string> first;  // the first headers
        const char* why;
    };
    const Case cases[] = {
        {{14000, 14001, 11}, {"14000.0", "14000.1", "14000.2"}, "a step of 0.1"},
        {{14000, 14000.1, 11}, {"14000.00", "14000.01", "14000.02"}, "a step of 0.01"},
        {{0.7, 0.8, 11}, {"0.70", "0.71", "0.72"}, "0.01 between prices below 1"},
        {{1.1, 1.2, 11}, {"1.10", "1.11", "1.12"}, "0.01 as 0.009999999999999986"},
        {{13000, 13010, 11}, {"13000", "13001", "13002"}, "a step of 1"},
        {{10000, 20000, 11}, {"10000", "11000", "12000"}, "a step of 1000"},
        {{12000, 17000, 41}, {"12000", "12125", "12250"}, "a step of 125"},
        {{14000, 14001.5, 4}, {"14000.0", "14000.5", "14001.0"}, "a step of 0.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::vector<std::string> texts = headers(*modelOf(c.grid));
        ASSERT_GE(texts.size(), c.first.size());
        texts.resize(c.first.size());
        EXPECT_EQ(texts, c.first);
    }
}

TEST_F(ProfitTableTextsTest, AProfitThatRoundsToZeroHasNoSign) {
    // A small scale shows two decimals; one of 100 and more, whole amounts.
    const auto cents = modelOf({14000, 14004, 5}, {-0.004, -0.0, 0.004, -0.006, 0.5});
    ASSERT_EQ(cents->decimals(), 2);
    const std::vector<std::string> small = {"0.00", "0.00", "0.00", "-0.01", "0.50"};
    const auto whole = modelOf({14000, 14004, 5}, {-0.4, -0.0, 500.0, -0.6, -1234.4});
    ASSERT_EQ(whole->decimals(), 0);
    const std::vector<std::string> large = {"0", "0", "500", "-1", "-1234"};
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(cents->cellText(0, c).toStdString(), small[static_cast<std::size_t>(c)]) << c;
        EXPECT_EQ(whole->cellText(0, c).toStdString(), large[static_cast<std::size_t>(c)]) << c;
        EXPECT_EQ(whole->data(whole->index(0, c), Qt::DisplayRole).toString(),
                  whole->cellText(0, c));
    }
}

}  // namespace
}  // namespace velmora

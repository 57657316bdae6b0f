// The work of one request: cells times the cost of the position's legs under its model, against
// the bounds of the command line and of the window's table.
#include "position/work_bound.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "position/profit_map.h"
#include "support/position_builders.h"

namespace velmora {
namespace {

// `options` calls (half of them sold) and `futures` futures legs under `model`, every entry given.
Position book(int options, int futures, PricingModel model) {
    std::vector<PositionLeg> legs;
    for (int i = 0; i < options; ++i) {
        legs.push_back(test::call(static_cast<std::size_t>(i % 3), 12000.0 + 50.0 * i,
                                  i % 2 == 0 ? 1 : -1, 500.0));
    }
    for (int i = 0; i < futures; ++i) {
        legs.push_back(test::future(0, 1, 14300.0));
    }
    Position position = test::positionOf(legs);
    position.model = model;
    return position;
}

TEST(WorkBound, TheMostCellsAreTheLimitOverTheCostOfOneCell) {
    struct Case {
        const char* why;
        Position position;
        double limit;
        std::uint64_t most;
    };
    const Case cases[] = {
        {"one Black option: 2 units a cell", book(1, 0, PricingModel::black), kMaxRequestWork,
         500000000},
        {"200 Black options, the window", book(200, 0, PricingModel::black), kMaxWindowTableWork,
         124378},
        {"20 options by Whaley's approximation, 8 units each", book(20, 0, PricingModel::whaley),
         kMaxWindowTableWork, 155279},
        {"200 options on the tree, 2500 units each", book(200, 0, PricingModel::binomial),
         kMaxRequestWork, 1999},
        {"the same in the window", book(200, 0, PricingModel::binomial), kMaxWindowTableWork, 49},
        {"futures alone: a thirtieth each", book(0, 60, PricingModel::binomial),
         kMaxWindowTableWork, 8333333},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mostCells(c.position, c.limit), c.most) << c.why;
        EXPECT_FALSE(workProblem(c.position, c.most, c.limit)) << c.why;
        EXPECT_TRUE(workProblem(c.position, c.most + 1, c.limit)) << c.why;
    }
    EXPECT_EQ(workProblem(book(200, 2, PricingModel::binomial), 2000, kMaxRequestWork),
              u"ячеек (дата × цена): 2000, а для этой позиции (опционов: 200, модель binomial) — "
              u"не больше 1999");
}

// The window's table of 200 options on the tree at its usual 21 prices and 10 dates between is
// some 200 seconds of one core: refused at once, with the limit, and nothing computed.
TEST(WorkBound, TheWindowsTableBeyondItsBoundIsRefusedUncomputed) {
    const PositionEngine engine = test::engineOf(book(200, 0, PricingModel::binomial));
    ProfitMap map;
    std::vector<std::u16string> messages;
    EXPECT_FALSE(buildProfitMap(engine, {u"", 10, 12000.0, 16000.0, 21}, map, messages));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].starts_with(u"ячеек (дата × цена): "));
    EXPECT_TRUE(messages[0].ends_with(
        u"(опционов: 200, модель binomial) — не больше 49 в одной таблице: нужно меньше цен или "
        u"дат"));
    EXPECT_TRUE(map.grid.profits.empty());

    const PositionEngine few = test::engineOf(book(2, 0, PricingModel::binomial));
    messages.clear();
    EXPECT_TRUE(buildProfitMap(few, {u"", 2, 12000.0, 16000.0, 5}, map, messages));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(map.grid.profits.size(), map.grid.rows() * 5);
}

}  // namespace
}  // namespace velmora

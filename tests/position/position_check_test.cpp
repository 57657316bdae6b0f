/*
 * Checks the refusals of checkPosition and checkScenario by comparing the returned list of
 * messages, where an empty list means that the input is accepted. A case starts from a position
 * the builders make valid, changes it and expects the exact text, which begins with the path of
 * the field. The movedTo test feeds its result back into checkPosition, since a move returns a
 * position even when a leg's expiry has gone by.
 */
#include "position/position_check.h"

#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "support/position_builders.h"

namespace velmora {
namespace {

using test::call;
using test::future;

// NaN fails every ordered comparison, so a test written as "x <= 0 is refused" would let it
// through; infinity does pass "x > 0". The two values make sure that finiteness is checked as well
// as sign.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A valid two-leg position, spoilt one field at a time: each spoiling gives one message that
// names the field and why.
TEST(CheckPosition, NamesTheFieldAndWhy) {
    const std::u16string positive = u"нужно положительное число";
    const std::u16string nonNegative = u"нужно неотрицательное число";
    const std::u16string quantity = u"нужно целое число от -1000000 до 1000000, кроме 0";
    struct Case {
        // Changes a fresh copy in place, so the cases don't build on each other and their order is
        // free.
        std::function<void(Position&)> spoil;
        std::u16string message;
    };
    // The calendar runs from June 2006 to June 2007 in quarters, so 2007-09-12 is the sixth
    // expiry, one too many. Moving expiries[2] to December 2007 puts it after expiries[3], March
    // 2007, and the message names the later entry of the pair, not the changed one.
    const Case cases[] = {
        {[](Position& p) { p.legs[1].expiry = test::dateTime(2006, 3, 12); },
         u"legs[1].expiry: экспирация 2006-03-12 уже прошла (now: 2006-03-14T10:00:00)"},
        {[](Position& p) { p.legs[1].expiry = test::dateTime(2007, 9, 12); },
         u"legs[1].expiry: экспирация 2007-09-12 не входит в пять ближайших (с 2006-06-12 по "
         u"2007-06-12)"},
        {[](Position& p) { p.legs[0].expiry = test::dateTime(2006, 6, 13); },
         u"legs[0].expiry: не дата квартальной экспирации (12 марта, июня, сентября или декабря)"},
        {[](Position& p) { p.legs[0].strike = 0.0; }, u"legs[0].strike: " + positive},
        {[](Position& p) { p.legs[0].strike = -14000.0; }, u"legs[0].strike: " + positive},
        {[](Position& p) { p.legs[0].strike = kNaN; }, u"legs[0].strike: " + positive},
        {[](Position& p) { p.legs[0].strike = kInf; }, u"legs[0].strike: " + positive},
        {[](Position& p) { p.legs[1].strike = 14000.0; },
         u"legs[1].strike: у фьючерса нет страйка"},
        {[](Position& p) { p.legs[0].quantity = 0; }, u"legs[0].quantity: " + quantity},
        {[](Position& p) { p.legs[0].quantity = 1000001; }, u"legs[0].quantity: " + quantity},
        {[](Position& p) { p.legs[1].quantity = -1000001; }, u"legs[1].quantity: " + quantity},
        {[](Position& p) { p.legs[0].entry = -0.5; }, u"legs[0].entry: " + nonNegative},
        {[](Position& p) { p.legs[1].entry = 0.0; }, u"legs[1].entry: " + positive},
        {[](Position& p) { p.legs[0].volatility = -0.01; }, u"legs[0].volatility: " + nonNegative},
        {[](Position& p) { p.legs.clear(); }, u"legs: нужна хотя бы одна нога"},
        {[](Position& p) { p.legs.resize(201, p.legs[0]); }, u"legs: не больше 200 ног"},
        {[](Position& p) { p.market.now.day = 30, p.market.now.month = 2; },
         u"now: нет такой даты и времени"},
        {[](Position& p) { p.market.rate = kInf; }, u"rate: нужно число"},
        {[](Position& p) { p.market.futuresPrice = 0.0; }, u"futuresPrice: " + positive},
        {[](Position& p) { p.market.volatility = kNaN; }, u"volatility: " + nonNegative},
        {[](Position& p) { p.market.multiplier = 0.0; }, u"multiplier: " + positive},
        {[](Position& p) { p.market.expiries[3].futuresPrice = -1.0; },
         u"expiries[3].futuresPrice: " + positive},
        {[](Position& p) { p.market.expiries[2].date = test::dateTime(2007, 12, 12); },
         u"expiries[3].date: экспирации идут по возрастанию дат: эта раньше предыдущей"},
    };
    for (const Case& c : cases) {
        // The start already sits on the limits: quantities of 1000000 and -1000000, a fractional
        // strike and the last expiry, index 4. The quantity cases then go just one beyond. Leg 0
        // is the option and leg 1 the future, which decides which rule a leg's case meets.
        Position p = test::positionOf({call(0, 14000.5, 1000000), future(4, -1000000, 14000.0)});
        ASSERT_TRUE(checkPosition(p).empty());
        c.spoil(p);
        const std::vector<std::u16string> messages = checkPosition(p);
        // Stops before messages[0] is read from an empty list. The narrowing to char keeps only
        // the ASCII part readable, which is enough to show the field's path.
        ASSERT_EQ(messages.size(), 1U) << std::string(c.message.begin(), c.message.end());
        EXPECT_EQ(messages[0], c.message);
    }
}

TEST(CheckPosition, NowInTheLastYearsIsRefused) {
    Position p = test::positionOf({future(0, 1)});
    p.market = makeMarket(test::dateTime(9999, 1, 1), 0.07, 14300.0, 0.3);
    // Takes the leg's expiry from the new market, so the year is the only thing left to refuse.
    p.legs[0].expiry = p.market.expiries[0].date;
    EXPECT_EQ(checkPosition(p),
              std::vector<std::u16string>{u"now: год должен быть от 1601 до 9998"});
}

TEST(CheckScenario, NeedsAFiniteShift) {
    // A large negative shift passes: neither its sign nor its size is limited.
    EXPECT_TRUE(checkScenario(Scenario{-5.0}).empty());
    EXPECT_EQ(checkScenario(Scenario{kNaN}),
              std::vector<std::u16string>{u"volatilityShift: нужно число"});
}

// Moving "now" keeps each expiry that both calendars hold with its price and volatility, brings
// the new ones in at the market's defaults, and refuses a leg whose expiry it passed.
TEST(MovedTo, KeepsTheExpiriesByDateAndRefusesAPassedLeg) {
    // September comes first and June second, so the refusal below must name legs[1].
    Position p = test::positionOf({call(1, 14000, 1), call(0, 14000, -1)});
    // Both values differ from the defaults of 14300 and 0.3. Once June drops out, index 1 becomes
    // 0 and index 4 becomes 3, so values kept by index instead of by date would fail here.
    p.market.expiries[1].futuresPrice = 14600.0;
    p.market.expiries[4].volatility = 0.2;
    const Position moved = movedTo(p, test::dateTime(2006, 7, 1, 9));
    EXPECT_EQ(moved.market.expiries[0].futuresPrice, 14600.0);  // September
    EXPECT_EQ(moved.market.expiries[3].volatility, 0.2);        // June 2007
    EXPECT_EQ(moved.market.expiries[4].date.year, 2007);        // September 2007, new
    EXPECT_EQ(moved.market.expiries[4].futuresPrice, 14300.0);
    EXPECT_EQ(moved.market.expiries[4].volatility, 0.3);
    EXPECT_EQ(checkPosition(moved),
              std::vector<std::u16string>{
                  u"legs[1].expiry: экспирация 2006-06-12 уже прошла (now: 2006-07-01T09:00:00)"});
    // On the expiry day itself the expiry (at 00:00) has passed.
    const Position onTheDay = movedTo(p, test::dateTime(2006, 6, 12));
    // One message, for the June leg; September is still ahead.
    EXPECT_EQ(checkPosition(onTheDay).size(), 1U);
}

}  // namespace
}  // namespace velmora

// A market of any expiries (weekly, serial and quarterly dates, 1 to 24 of them) and the option
// style: legs valued as by hand at their own expiry's years, margined options undiscounted and
// European under every model, the market's checks and a moved "now".
#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/utf8.h"
#include "position/fair_entry.h"
#include "position/greeks.h"
#include "position/position_analysis.h"
#include "position/position_check.h"
#include "position/smile_check.h"
#include "pricing/day_count.h"
#include "support/plain_black.h"
#include "support/position_builders.h"
#include "support/same_bits.h"

namespace velmora {
namespace {

constexpr double kR = 0.07;

double years(int days) {
    return days * kYearsPerDay;
}

// Now is Tuesday 14 March 2006 10:00: the weeklies of Friday the 17th and the 24th, the serial
// April, the quarterly June.
Position weeklyPosition(std::vector<PositionLeg> legs) {
    Position p;
    p.market = makeMarket(test::positionNow(), kR, 14300.0, 0.3);
    p.market.expiries = {{test::dateTime(2006, 3, 17), 14310.0, 0.32, std::nullopt},
                         {test::dateTime(2006, 3, 24), 14320.0, 0.31, std::nullopt},
                         {test::dateTime(2006, 4, 12), 14340.0, 0.29, std::nullopt},
                         {test::dateTime(2006, 6, 12), 14400.0, 0.27, std::nullopt}};
    p.legs = std::move(legs);
    return p;
}

PositionLeg leg(LegKind kind, const SYSTEMTIME& expiry, double strike, std::int32_t quantity,
                std::optional<double> entry) {
    PositionLeg l;
    l.kind = kind;
    l.expiry = expiry;
    l.strike = kind == LegKind::future ? 0.0 : strike;
    l.quantity = quantity;
    l.entry = entry;
    return l;
}

// A short weekly call and a long April put: each leg is Black's value at its own futures price
// (the ratio rule: F_i x / F_front), its own volatility and the whole days to its own expiry.
TEST(AnyExpiries, AWeeklyAndASerialLegAreValuedByHandAtTheirOwnYears) {
    const SYSTEMTIME friday = test::dateTime(2006, 3, 17);
    const SYSTEMTIME april = test::dateTime(2006, 4, 12);
    const Position p = weeklyPosition({leg(LegKind::call, friday, 14400.0, -2, 90.0),
                                       leg(LegKind::put, april, 14000.0, 1, 250.0)});
    const PositionEngine engine = test::engineOf(p);
    EXPECT_TRUE(sameDate(engine.frontExpiryDate(), friday));
    EXPECT_TRUE(sameDate(engine.lastExpiryDate(), april));
    struct Case {
        SYSTEMTIME date;
        int fridayDays;  // 0: expired, at its intrinsic value
        int aprilDays;
    };
    const Case cases[] = {
        {test::positionNow(), 3, 29},
        {test::dateTime(2006, 3, 16, 15), 1, 27},
        {friday, 0, 26},
        {test::dateTime(2006, 4, 11), 0, 1},
    };
    for (const Case& c : cases) {
        const DateTerms terms = *engine.termsAt(c.date);
        for (const double x : {13500.0, 14310.0, 15200.0}) {
            const double aprilF = 14340.0 * (x / 14310.0);
            const double call = c.fridayDays > 0
                                    ? std::max(test::plain::blackPrice(
                                                   x, 14400.0, kR, years(c.fridayDays), 0.32, 1),
                                               0.0)
                                    : std::max(x - 14400.0, 0.0);
            // A position's option is never worth less than 0, where the model's normal
            // approximation puts a far one by a hair below it.
            const double put = std::max(
                test::plain::blackPrice(aprilF, 14000.0, kR, years(c.aprilDays), 0.29, 0), 0.0);
            const double expected = -2.0 * (call - 90.0) + (put - 250.0);
            EXPECT_NEAR(engine.profitPoints(terms, x), expected, 1e-9)
                << isoDateTime(c.date) << " at " << x;
        }
    }
}

// Margined options: the value is Black's at a rate of 0 (nothing discounted) under every model,
// American exercise adds nothing, rho is 0, the entry a leg lacks is that value, and the profit
// is still the value less the entry. A deep call in the money under the tree tells the two styles
// apart: paid at the trade, early exercise is worth something there.
TEST(AnyExpiries, MarginedOptionsAreBlacksUndiscountedValueUnderEveryModel) {
    const SYSTEMTIME june = test::dateTime(2006, 6, 12);
    for (const PricingModel model :
         {PricingModel::black, PricingModel::whaley, PricingModel::binomial}) {
        SCOPED_TRACE(static_cast<int>(model));
        Position p = weeklyPosition({leg(LegKind::call, june, 11000.0, 1, 3300.0),
                                     leg(LegKind::put, june, 14500.0, -2, std::nullopt)});
        p.model = model;
        p.market.style = OptionStyle::margined;
        const PositionEngine engine = test::engineOf(p);
        EXPECT_EQ(engine.valuationRate(), 0.0);
        EXPECT_EQ(engine.valuationModel(), PricingModel::black);
        const DateTerms now = *engine.termsAt(engine.now());
        const double T = years(90);
        const double x = 14400.0;  // June holds every leg: it is the front, F is x
        const double F = x;
        const double call = test::plain::blackPrice(F, 11000.0, 0.0, T, 0.27, 1);
        const double put = test::plain::blackPrice(F, 14500.0, 0.0, T, 0.27, 0);
        EXPECT_TRUE(test::sameBits(*fairEntry(p, p.legs[1]), put));
        EXPECT_NEAR(engine.profitPoints(now, x), (call - 3300.0) - 2.0 * (put - put), 1e-9);
        const LegValuation v = valueLeg(engine, now, 0, x);
        EXPECT_TRUE(test::sameBits(v.value, call));
        EXPECT_EQ(v.share.rho, 0.0);
        EXPECT_EQ(positionGreeks(engine, now, x).rho, 0.0);
        GreekSet g;
        ASSERT_TRUE(test::plain::blackGreeks(F, 11000.0, 0.0, T, 0.27, 1, g));
        EXPECT_NEAR(v.greeks.delta, g.delta, 1e-12);

        p.market.style = OptionStyle::premium;
        const PositionEngine paid = test::engineOf(p);
        const double paidCall = valueLeg(paid, *paid.termsAt(paid.now()), 0, x).value;
        if (model == PricingModel::black) {
            EXPECT_TRUE(
                test::sameBits(paidCall, test::plain::blackPrice(F, 11000.0, kR, T, 0.27, 1)));
        } else {
            EXPECT_GT(paidCall, call * std::exp(-kR * T) + 1.0) << "early exercise pays";
        }
    }
}

// Margined or not, and on any number of expiries, the engine agrees with itself: the analysis of
// a calendar across 24 weekly expiries is exact at the last one, and a market of one expiry
// prices its straddle's break-evens at the strike plus and minus the premium.
TEST(AnyExpiries, TwentyFourExpiriesOrOne) {
    Position p;
    p.market = makeMarket(test::positionNow(), kR, 14300.0, 0.3);
    p.market.expiries.clear();
    for (int week = 0; week < static_cast<int>(kMaxMarketExpiries); ++week) {
        p.market.expiries.push_back({*daysLater(test::dateTime(2006, 3, 17), 7 * week),
                                     14300.0 + 10.0 * week, 0.3, std::nullopt});
    }
    const SYSTEMTIME first = p.market.expiries.front().date;
    const SYSTEMTIME last = p.market.expiries.back().date;
    p.legs = {leg(LegKind::call, first, 14300.0, -1, 120.0),
              leg(LegKind::call, last, 14300.0, 1, 900.0)};
    ASSERT_TRUE(checkPosition(p).empty()) << utf8(checkPosition(p).front());
    const PositionEngine engine = test::engineOf(p);
    EXPECT_EQ(engine.expiryCount(), kMaxMarketExpiries);
    EXPECT_TRUE(sameDate(engine.lastExpiryDate(), last));
    for (std::size_t e = 0; e < engine.expiryCount(); ++e) {
        EXPECT_TRUE(
            test::sameBits(engine.futuresPriceAt(e, 14300.0), engine.expiry(e).futuresPrice));
    }
    const PositionAnalysis atLast = *analysePosition(engine, last);
    EXPECT_TRUE(atLast.exact);
    EXPECT_FALSE(atLast.payoff.empty);

    Position one = p;
    one.market.expiries.resize(1);
    one.legs = {leg(LegKind::call, first, 14300.0, 1, 100.0),
                leg(LegKind::put, first, 14300.0, 1, 150.0)};
    const PositionAnalysis straddle = *analysePosition(test::engineOf(one), first);
    ASSERT_EQ(straddle.payoff.breakEvens.size(), 2U);
    EXPECT_DOUBLE_EQ(straddle.payoff.breakEvens[0], 14050.0);
    EXPECT_DOUBLE_EQ(straddle.payoff.breakEvens[1], 14550.0);
}

// The market's checks, one spoiling at a time: each names its field and why.
TEST(AnyExpiries, TheMarketsChecksNameTheFieldAndWhy) {
    struct Case {
        std::function<void(Position&)> spoil;
        std::u16string message;
    };
    const Case cases[] = {
        {[](Position& p) { p.market.expiries[2].date = test::dateTime(2006, 3, 20); },
         u"expiries[2].date: экспирации идут по возрастанию дат: эта раньше предыдущей"},
        {[](Position& p) { p.market.expiries[1].date = p.market.expiries[0].date; },
         u"expiries[1].date: эта экспирация уже указана"},
        {[](Position& p) { p.market.expiries[0].date = test::dateTime(2006, 3, 14); },
         u"expiries[0].date: экспирация 2006-03-14 уже прошла (now: 2006-03-14T10:00:00)"},
        {[](Position& p) { p.market.expiries[1].date.hour = 9; },
         u"expiries[1].date: нужна дата ГГГГ-ММ-ДД"},
        {[](Position& p) { p.market.expiries.clear(); },
         u"expiries: нужна хотя бы одна экспирация"},
        {[](Position& p) { p.market.expiries.resize(25, p.market.expiries.back()); },
         u"expiries: не больше 24 экспираций"},
        {[](Position& p) { p.market.style = static_cast<OptionStyle>(7); },
         u"style: нужно «premium» или «margined»"},
        {[](Position& p) { p.legs[0].expiry = test::dateTime(2006, 3, 31); },
         u"legs[0].expiry: экспирация 2006-03-31 не из экспираций рынка (с 2006-03-17 по "
         u"2006-06-12)"},
        {[](Position& p) {
             p.market.expiries[3].smile = Smile::ofSvi({0.01, -0.1, 0.0, 0.0, 0.1}, 0.25);
         },
         u"expiries[3].smile.b: нужно неотрицательное число"},
        {[](Position& p) {
             p.market.expiries[2].smile = Smile::ofPoints({0.1, 0.0}, {0.01, 0.01}, 0.1);
         },
         u"expiries[2].smile.k[1]: k идут по возрастанию"},
        {[](Position& p) { p.market.expiries[2].smile = Smile::flat(0.3, 0.1); },
         u"expiries[2].smile.fit: плоская улыбка - это волатильность экспирации"},
    };
    for (const Case& c : cases) {
        Position p = weeklyPosition({leg(LegKind::call, test::dateTime(2006, 3, 17), 14300, 1, 90),
                                     leg(LegKind::future, test::dateTime(2006, 6, 12), 0, 1, {})});
        ASSERT_TRUE(checkPosition(p).empty());
        c.spoil(p);
        const std::vector<std::u16string> messages = checkPosition(p);
        ASSERT_FALSE(messages.empty()) << utf8(c.message);
        EXPECT_EQ(messages[0], c.message);
    }
}

// The smile's own checks: the edges of what an expiry holds, each refusal naming its field of the
// smile's object (empty: the smile as a whole).
TEST(AnyExpiries, ASmileIsHeldWithinItsBounds) {
    struct Case {
        Smile smile;
        std::optional<std::string> field;  // none: held
        const char* why;
    };
    const Case cases[] = {
        {Smile::ofSvi({0.01, 0.05, -0.5, 0.0, 0.1}, 0.25), {}, "a usual SVI smile"},
        {Smile::ofSvi({0.01, 1.0, 0.99, 0.0, 0.1}, 0.25), {}, "wings of 1.99, within Lee's 2"},
        {Smile::ofSvi({0.01, 1.2, 0.7, 0.0, 0.1}, 0.25), "b", "wings of 2.04"},
        {Smile::ofSvi({0.01, 0.05, 1.0, 0.0, 0.1}, 0.25), "rho", "|rho| = 1"},
        {Smile::ofSvi({0.01, 0.05, 0.0, 0.0, 0.0}, 0.25), "s", "no width"},
        {Smile::ofSvi({0.01, 0.05, 0.0, 21.0, 0.1}, 0.25), "m", "centred past e^20"},
        {Smile::ofSvi({-0.01, 0.05, 0.0, 0.0, 0.1}, 0.25), "", "least variance below 0"},
        {Smile::ofSvi({0.01, 0.05, 0.0, 0.0, 0.1}, 0.0), "years", "no time"},
        {Smile::ofPoints({0.0}, {0.02}, 0.25), {}, "one point"},
        {Smile::ofPoints({-21.0, 0.0}, {0.02, 0.02}, 0.25), "k[0]", "a strike past e^-20"},
        {Smile::ofPoints({-0.1, 0.0}, {0.02, 0.0}, 0.25), "w[1]", "no variance"},
        {Smile::ofPoints({-0.1, 0.0}, {0.02, 10001.0}, 0.25), "w[1]", "a volatility past 100"},
    };
    for (const Case& c : cases) {
        const std::optional<SmileProblem> problem = smileProblem(c.smile);
        ASSERT_EQ(problem.has_value(), c.field.has_value()) << c.why;
        if (problem) {
            EXPECT_EQ(problem->field, *c.field) << c.why << ": " << utf8(problem->reason);
        }
    }
}

// Moving "now" over a market of its own dates keeps every expiry still ahead, with its price,
// volatility and smile, and lets the passed ones go; a leg on one of them is then refused.
TEST(AnyExpiries, MovingNowKeepsTheExpiriesStillAhead) {
    Position p = weeklyPosition({leg(LegKind::call, test::dateTime(2006, 3, 17), 14300, 1, 90),
                                 leg(LegKind::put, test::dateTime(2006, 4, 12), 14000, 1, 200)});
    p.market.expiries[2].smile = Smile::ofPoints({-0.1, 0.0, 0.1}, {0.004, 0.0035, 0.0038}, 0.08);
    const Position moved = movedTo(p, test::dateTime(2006, 3, 20, 9));
    ASSERT_EQ(moved.market.expiries.size(), 3U);
    EXPECT_TRUE(sameDate(moved.market.expiries[0].date, test::dateTime(2006, 3, 24)));
    EXPECT_EQ(moved.market.expiries[1].futuresPrice, 14340.0);
    ASSERT_TRUE(moved.market.expiries[1].smile);
    EXPECT_EQ(moved.market.expiries[1].smile->years(), 0.08);
    EXPECT_EQ(checkPosition(moved),
              std::vector<std::u16string>{
                  u"legs[0].expiry: экспирация 2006-03-17 уже прошла (now: 2006-03-20T09:00:00)"});
    EXPECT_EQ(movedTo(p, test::dateTime(2006, 1, 2)).market.expiries.size(), 4U)
        << "an earlier now brings no expiry in";
}

}  // namespace
}  // namespace velmora

// The position file's version 2: a market of any expiries with their smiles and the option
// style, read, refused with the field and why, and written back to the bit; version 1 whenever the
// position fits it.
#include <bit>
#include <cmath>
#include <functional>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "platform/shortest_double.h"
#include "platform/utf8.h"
#include "position/position_check.h"
#include "position/position_file.h"
#include "pricing/day_count.h"
#include "support/position_builders.h"
#include "support/refused_position.h"
#include "support/same_position.h"

namespace velmora {
namespace {

using test::joined;

// Now 14 March 2006 10:00; weekly, serial and quarterly expiries, two with smiles.
std::string fileV2(const std::string& expiries, const std::string& extra = "",
                   const std::string& legs = R"({"kind": "call", "expiry": "2006-03-17",
                                                 "strike": 14300, "quantity": -1, "entry": 90})") {
    // The root carries a futures price of 14300 and a volatility of 0.3 for expiries that give
    // none. `extra` goes in straight after the volatility, so a non-empty one has to begin with
    // its own comma. The default leg stands on 17 March 2006, so a caller whose expiries lack that
    // date, or whose now is past it, has to pass other legs or expect a refusal.
    return R"({"format": "velmora-position", "version": 2, "now": "2006-03-14T10:00:00",
               "rate": 0.07, "futuresPrice": 14300, "volatility": 0.3)" +
           extra + R"(, "expiries": [)" + expiries + R"(], "legs": [)" + legs + "]}";
}

// The second entry has a date alone, to show the root's price and volatility filling in. The
// points smile gives no years, so they come from the dates; the svi one states 0.25, which has to
// win over the dates.
const std::string kExpiries = R"(
    {"date": "2006-03-17", "futuresPrice": 14310, "volatility": 0.32},
    {"date": "2006-03-24"},
    {"date": "2006-04-12", "smile": {"fit": "points", "k": [-0.1, 0, 0.1],
                                     "w": [0.004, 0.0035, 0.0038]}},
    {"date": "2006-06-12", "futuresPrice": 14400,
     "smile": {"fit": "svi", "a": 0.01, "b": 0.03, "rho": -0.4, "m": 0.02, "s": 0.1,
               "lowestK": -0.3, "highestK": 0.3, "years": 0.25}})";

// Reads a text that is meant to be good. Given a `now`, it takes the place of the one in the file.
Position read(const std::string& text, const std::optional<SYSTEMTIME>& now = std::nullopt) {
    Position p;
    std::vector<std::u16string> messages;
    // EXPECT rather than ASSERT, since a fatal check cannot be used in a function that returns a
    // value: after a failed read the caller goes on with whatever `p` then holds.
    EXPECT_TRUE(readPositionText(text, p, messages, now)) << joined(messages) << text;
    return p;
}

TEST(PositionFileV2, ReadsAnyExpiriesTheirSmilesAndTheStyle) {
    const Position p = read(fileV2(kExpiries, R"(, "style": "margined", "sticky": "moneyness")"));
    EXPECT_EQ(p.market.style, OptionStyle::margined);
    EXPECT_EQ(p.sticky, StickyRule::moneyness);
    EXPECT_EQ(read(fileV2(kExpiries)).sticky, StickyRule::strike) << "strike unless it says";
    // Fatal, since the lines below index up to the fourth expiry.
    ASSERT_EQ(p.market.expiries.size(), 4U);
    const ExpiryMarket& weekly = p.market.expiries[1];
    EXPECT_TRUE(sameDate(weekly.date, test::dateTime(2006, 3, 24)));
    EXPECT_EQ(weekly.futuresPrice, 14300.0) << "the root's price";
    EXPECT_EQ(weekly.volatility, 0.3);
    EXPECT_FALSE(weekly.smile);
    const std::optional<Smile>& points = p.market.expiries[2].smile;
    ASSERT_TRUE(points);
    EXPECT_EQ(points->kind(), SmileKind::points);
    // 17 days to 31 March and 12 more make 29. Whole dates are counted, so the 10:00 in the file's
    // now takes nothing off, and the product has to match to the bit.
    EXPECT_EQ(points->years(), 29 * kYearsPerDay) << "from the file's now to 12 April";
    EXPECT_EQ(points->curve().totalVariances(), (std::vector<double>{0.004, 0.0035, 0.0038}));
    const std::optional<Smile>& svi = p.market.expiries[3].smile;
    ASSERT_TRUE(svi);
    EXPECT_EQ(svi->svi(), (SviParams{0.01, 0.03, -0.4, 0.02, 0.1}));
    EXPECT_EQ(svi->years(), 0.25) << "its own years";
    EXPECT_EQ(svi->lowestK, -0.3);
    EXPECT_EQ(svi->highestK, 0.3);
    // 17 March, 24 March and 12 April are not quarterly dates, so this market cannot be taken for
    // the calendar one.
    EXPECT_FALSE(onQuarterlyCalendar(p.market));

    // Without a list of expiries a version 2 market is the five quarterly ones of its now.
    const std::string calendar = R"({"format": "velmora-position", "version": 2,
        "now": "2006-03-14T10:00:00", "rate": 0.07, "futuresPrice": 14300, "volatility": 0.3,
        "legs": [{"kind": "put", "expiry": "2007-06-12", "strike": 14000, "quantity": 1}]})";
    // Now is 14 March 2006, past that year's 12 March, so the five run from 12 June 2006 to 12
    // June 2007. The leg stands on the last of them and would be refused if the list came out one
    // short.
    EXPECT_TRUE(onQuarterlyCalendar(read(calendar).market));
}

// Whatever version 1 holds is written as version 1, as the program always wrote it, so that
// earlier programs still read it; any one thing it cannot hold makes it version 2.
TEST(PositionFileV2, WritesVersionOneWheneverThePositionFitsIt) {
    // `change` is made to a fresh position, `version` is the one the writer must then choose, and
    // `why` names the case in a failure.
    struct Case {
        std::function<void(Position&)> change;
        std::int64_t version;
        const char* why;
    };
    // The first case changes nothing and is the one that stays at version 1; the others depart
    // from it in one respect apiece, so a failure points at a single rule. Dropping the last
    // expiry or moving the first to 17 March keeps the dates rising and leaves the leg's expiry,
    // the second, in place.
    const Case cases[] = {
        {[](Position&) {}, 1, "the five quarterly expiries"},
        {[](Position& p) { p.market.style = OptionStyle::margined; }, 2, "margined"},
        {[](Position& p) { p.sticky = StickyRule::moneyness; }, 2, "sticky moneyness"},
        {[](Position& p) { p.market.expiries[4].smile = Smile::ofPoints({0.0}, {0.1}, 1.0); }, 2,
         "a smile"},
        {[](Position& p) { p.market.expiries.pop_back(); }, 2, "four expiries"},
        {[](Position& p) { p.market.expiries[0].date = test::dateTime(2006, 3, 17); }, 2,
         "a weekly expiry"},
    };
    for (const Case& c : cases) {
        Position p = test::positionOf({test::call(1, 14000, 1, 800.0)});
        c.change(p);
        // The changed position must still be a valid one, or the read at the end of the loop would
        // fail for a reason that has nothing to do with the version.
        ASSERT_TRUE(checkPosition(p).empty()) << c.why;
        EXPECT_EQ(fitsVersion1(p), c.version == 1) << c.why;
        const std::string text = positionText(p);
        EXPECT_NE(text.find("\"version\": " + std::to_string(c.version)), std::string::npos)
            << c.why << "\n"
            << text;
        // Style and sticky go together with the version: a version 2 text names both even when, as
        // with four expiries, they hold their defaults, while a version 1 text must name neither,
        // because its reader refuses them as unknown fields.
        EXPECT_EQ(text.find("\"style\"") == std::string::npos, c.version == 1) << c.why;
        EXPECT_EQ(text.find("\"sticky\"") == std::string::npos, c.version == 1) << c.why;
        test::expectSamePosition(read(text), p);
    }
    // A version 2 file of what version 1 holds is written back as version 1.
    const std::string quarterly = R"({"format": "velmora-position", "version": 2,
        "now": "2006-03-14T10:00:00", "rate": 0.07, "futuresPrice": 14300, "volatility": 0.3,
        "style": "premium", "legs": [{"kind": "put", "expiry": "2006-06-12", "strike": 14000,
        "quantity": 1}]})";
    // The version comes from what the position holds, not from the file it was read from: premium
    // style and no list of expiries fit version 1, so the text equals that of the same position
    // built directly.
    EXPECT_EQ(positionText(read(quarterly)),
              positionText(test::positionOf({test::put(0, 14000, 1)})));
}

// Any double with all its mantissa bits random, of [lo, hi).
double anyDouble(std::mt19937_64& random, double lo, double hi) {
    // The distribution may leave the lowest bits of its result with a pattern, so the next step
    // stirs them.
    const double x = std::uniform_real_distribution<double>(lo, hi)(random);
    // The mask covers the low 20 of the 52 stored mantissa bits, so sign and exponent stay and the
    // value moves by less than one part in 2^32, while its shortest decimal form tends to need its
    // full length.
    const double y =
        std::bit_cast<double>(std::bit_cast<std::uint64_t>(x) ^ (random() & 0xFFFFFULL));
    // Near an end of the range the changed bits can carry the value across it, and then the
    // unchanged one is used, so that the limits callers rely on still hold.
    return y >= lo && y < hi ? y : x;
}

// Draws a smile that the position check accepts, so a failed round trip is the fault of the
// writing or the reading and not of the input.
Smile randomSmile(std::mt19937_64& random, double defaultYears) {
    // Gives 0 to n - 1; n must be above zero, being the divisor.
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    // Half the smiles have the years a reader would work out from the dates, and half have years
    // that the file must state.
    const double years = pick(2) == 0 ? defaultYears : anyDouble(random, 1e-3, 30.0);
    if (pick(2) == 0) {
        // With |rho| at most 0.99 and b below 1 / 1.99, b (1 + |rho|) stays below 1, well inside
        // the limit of 2. As a is at least 0.001 and b s sqrt(1 - rho^2) is not negative, the
        // least total variance is above zero too.
        const double rho = anyDouble(random, -0.99, 0.99);
        Smile s = Smile::ofSvi({anyDouble(random, 0.001, 0.5), anyDouble(random, 0.0, 1.0 / 1.99),
                                rho, anyDouble(random, -1.0, 1.0), anyDouble(random, 1e-3, 1.0)},
                               years);
        // The two bounds are set together or not at all, since a file with one of them is refused,
        // and drawing them on either side of zero keeps lowestK from exceeding highestK.
        if (pick(2) == 0) {
            s.lowestK = anyDouble(random, -3.0, 0.0);
            s.highestK = anyDouble(random, 0.0, 3.0);
        }
        return s;
    }
    std::vector<double> k;
    std::vector<double> w;
    // From 1 to 40 points. The step between them is at least 1e-6, far above the rounding of
    // numbers this size, so k rises strictly as the reader demands, and w stays above 0 and below
    // 4, within its limit of 10000.
    double at = anyDouble(random, -2.0, -0.5);
    for (int i = 0, n = 1 + pick(40); i < n; ++i) {
        k.push_back(at);
        w.push_back(anyDouble(random, 1e-6, 4.0));
        at += anyDouble(random, 1e-6, 0.2);
    }
    return Smile::ofPoints(std::move(k), std::move(w), years);
}

// Random markets of 1 to 24 expiries on any dates, with smiles of either kind, their years the
// default or their own, either style: written, read back and written again to the bit.
TEST(PositionFileV2, AMarketWithSmilesRoundTripsToTheBit) {
    // The fixed seed makes a failing run come up again at the same place.
    std::mt19937_64 random(27);
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int run = 0; run < 300; ++run) {
        Position p;
        // Days stop at 28, so any month and year drawn gives a real date.
        const SYSTEMTIME now = test::dateTime(1700 + pick(8000), 1 + pick(12), 1 + pick(28),
                                              pick(24), pick(60), pick(60));
        // makeMarket fills in now and the rate; its own expiries are cleared below and replaced by
        // random ones.
        p.market = makeMarket(now, anyDouble(random, -0.5, 0.5), 14300.0, 0.3);
        // The casts here and for the model draw the values 0 and 1, or 0 to 2, so an enumerator
        // added later is not tried until these counts grow.
        p.market.style = static_cast<OptionStyle>(pick(2));
        p.sticky = static_cast<StickyRule>(pick(2));
        p.market.expiries.clear();
        SYSTEMTIME date = now;
        for (int e = 0, n = 1 + pick(static_cast<int>(kMaxMarketExpiries)); e < n; ++e) {
            // At least one day after the date before it, and the first after now, so the dates
            // rise without repeats and none has passed.
            date = *daysLater(date, 1 + pick(60));
            // Prices spread evenly in logarithm from about 0.007 to 3.3 million, to bring both
            // small and large exponents into the text.
            ExpiryMarket expiry{date, std::exp(anyDouble(random, -5.0, 15.0)),
                                anyDouble(random, 0.0, 2.0), std::nullopt};
            if (pick(3) != 0) {
                // The default years have to equal the reader's to the last bit, hence whole days
                // times kYearsPerDay rather than a rounded figure.
                expiry.smile =
                    randomSmile(random, static_cast<double>(daysBetween(date, now)) * kYearsPerDay);
            }
            p.market.expiries.push_back(expiry);
        }
        p.model = static_cast<PricingModel>(pick(3));
        p.legs = {test::call(0, 100.0, 1, 5.0)};
        // A leg must stand on an expiry of its market, so the builder's date gives way to one of
        // those just drawn.
        p.legs[0].expiry = p.market
                               .expiries[static_cast<std::size_t>(
                                   pick(static_cast<int>(p.market.expiries.size())))]
                               .date;
        ASSERT_TRUE(checkPosition(p).empty()) << joined(checkPosition(p));
        const std::string text = positionText(p);
        const Position again = read(text);
        test::expectSamePosition(again, p);
        // Comparing the texts as well shows that the chosen version and the fields left out or
        // stated do not change on a second writing.
        ASSERT_EQ(positionText(again), text);
    }
}

TEST(PositionFileV2, RefusesWhatItCannotUseAndSaysWhy) {
    const std::string weekly = R"({"date": "2006-03-17"})";
    // Puts the fields into a smile on 17 March, the default leg's expiry, so that the leg gives no
    // cause for refusal.
    const auto smile = [](const std::string& fields) {
        return R"({"date": "2006-03-17", "smile": {)" + fields + "}}";
    };
    // A sound svi smile with its object left open, so that a case can add one further field and be
    // refused for that field alone.
    const std::string svi = R"("fit": "svi", "a": 0.01, "b": 0.03, "rho": -0.4, "m": 0, "s": 0.1)";
    struct Case {
        std::string text;
        std::u16string message;
    };
    // 1 to 25 May, one expiry over the limit of 24, with good and rising dates. The default leg's
    // 17 March is not among them, yet the message expected is the one about the count.
    std::string many;
    for (int day = 1; day <= 25; ++day) {
        many += std::string(many.empty() ? "" : ",") + R"({"date": "2006-05-)" +
                (day < 10 ? "0" : "") + std::to_string(day) + R"("})";
    }
    // A message is the path of the field, counted from zero, then the reason. An expiry on now's
    // own date has passed: with 10 and 14 March and a now of 14 March 10:00, none is left. For the
    // wings, b = 3 and rho = 0 give 3 (1 + 0) = 3, over 2. For the least variance, -0.5 + 0.25 *
    // 0.5 * 1 = -0.375, and since no one field is to blame the path stops at the smile.
    const Case cases[] = {
        {fileV2(weekly, R"(, "style": "american")"), u"style: нужно «premium» или «margined»"},
        {fileV2(weekly, R"(, "style": 1)"), u"style: нужен текст"},
        {fileV2(weekly, R"(, "sticky": "delta")"), u"sticky: нужно «strike» или «moneyness»"},
        {fileV2(""), u"expiries: нужна хотя бы одна экспирация"},
        {fileV2(many), u"expiries: не больше 24 экспираций"},
        {fileV2(R"({"date": "2006-03-24"}, {"date": "2006-03-17"})"),
         u"expiries[1].date: экспирации идут по возрастанию дат: эта раньше предыдущей"},
        {fileV2(R"({"date": "2006-03-17"}, {"date": "2006-03-17"})"),
         u"expiries[1].date: эта экспирация уже указана"},
        {fileV2(R"({"date": "2006-03-17", "price": 1})"), u"expiries[0].price: неизвестное поле"},
        {fileV2(R"({"date": "2006-03-32"})"), u"expiries[0].date: нужна дата ГГГГ-ММ-ДД"},
        {fileV2(R"({"date": "2006-03-17", "volatility": -1})"),
         u"expiries[0].volatility: нужно неотрицательное число"},
        {fileV2(R"({"date": "2006-03-24"})"),
         u"legs[0].expiry: экспирация 2006-03-17 не из экспираций рынка (с 2006-03-24 по "
         u"2006-03-24)"},
        {fileV2(R"({"date": "2006-03-10"}, {"date": "2006-03-14"})"),
         u"expiries: все экспирации уже прошли (now: 2006-03-14T10:00:00)"},
        {fileV2(R"({"date": "2006-03-17", "smile": 1})"), u"expiries[0].smile: нужен объект"},
        {fileV2(smile(R"("fit": "spline")")), u"expiries[0].smile.fit: нужно «svi» или «points»"},
        {fileV2(smile(R"("a": 1)")), u"expiries[0].smile.fit: нет поля"},
        {fileV2(smile(R"("fit": "svi", "a": 0.01, "b": 0.03, "rho": -0.4, "m": 0)")),
         u"expiries[0].smile.s: нет поля"},
        {fileV2(smile(svi + R"(, "k": [0])")), u"expiries[0].smile.k: неизвестное поле"},
        {fileV2(smile(svi + R"(, "highestK": 0.3)")), u"expiries[0].smile.lowestK: нет поля"},
        {fileV2(smile(svi + R"(, "lowestK": 0.3, "highestK": -0.3)")),
         u"expiries[0].smile.highestK: нужно не меньше lowestK"},
        {fileV2(smile(R"("fit": "svi", "a": 0.01, "b": 3, "rho": 0, "m": 0, "s": 0.1)")),
         u"expiries[0].smile.b: крылья круче предела Ли: нужно b (1 + |rho|) <= 2"},
        {fileV2(smile(R"("fit": "svi", "a": -0.5, "b": 0.25, "rho": 0, "m": 0, "s": 0.5)")),
         u"expiries[0].smile: наименьшая полная дисперсия a + b s sqrt(1 - rho^2) = -0.375: нужна "
         u"больше 0 и не больше 10000"},
        {fileV2(smile(svi + R"(, "years": 0)")),
         u"expiries[0].smile.years: нужно положительное число"},
        {fileV2(smile(R"("fit": "points", "k": [0, 0.1], "w": [0.01])")),
         u"expiries[0].smile.w: нужно столько же чисел, сколько в k"},
        {fileV2(smile(R"("fit": "points", "k": [], "w": [])")),
         u"expiries[0].smile.k: нужен список от 1 до 2000 чисел"},
        {fileV2(smile(R"("fit": "points", "k": [0, "0.1"], "w": [0.01, 0.01])")),
         u"expiries[0].smile.k[1]: нужно число"},
        {fileV2(smile(R"("fit": "points", "k": [0.1, 0], "w": [0.01, 0.01])")),
         u"expiries[0].smile.k[1]: k идут по возрастанию"},
        {fileV2(smile(R"("fit": "points", "k": [0, 0.1], "w": [0.01, -1])")),
         u"expiries[0].smile.w[1]: нужно число больше 0 и не больше 10000"},
        {fileV2(smile(R"("fit": "points", "k": [0], "w": [0.01], "a": 1)")),
         u"expiries[0].smile.a: неизвестное поле"},
        // Version 1 holds none of it.
        {R"({"format": "velmora-position", "version": 1, "now": "2006-03-14T10:00:00",
            "rate": 0.07, "futuresPrice": 14300, "volatility": 0.3, "style": "margined",
            "legs": [{"kind": "put", "expiry": "2006-06-12", "strike": 1, "quantity": 1}]})",
         u"style: неизвестное поле"},
        {R"({"format": "velmora-position", "version": 1, "now": "2006-03-14T10:00:00",
            "rate": 0.07, "futuresPrice": 14300, "volatility": 0.3, "sticky": "strike",
            "legs": [{"kind": "put", "expiry": "2006-06-12", "strike": 1, "quantity": 1}]})",
         u"sticky: неизвестное поле"},
        {R"({"format": "velmora-position", "version": 1, "now": "2006-03-14T10:00:00",
            "rate": 0.07, "futuresPrice": 14300, "volatility": 0.3,
            "expiries": [{"date": "2006-06-12", "smile": {"fit": "svi"}}],
            "legs": [{"kind": "put", "expiry": "2006-06-12", "strike": 1, "quantity": 1}]})",
         u"expiries[0].smile: неизвестное поле"},
        {R"({"format": "velmora-position", "version": 1, "now": "2006-03-14T10:00:00",
            "rate": 0.07, "futuresPrice": 14300, "volatility": 0.3,
            "expiries": [{"date": "2006-03-17"}],
            "legs": [{"kind": "put", "expiry": "2006-06-12", "strike": 1, "quantity": 1}]})",
         u"expiries[0].date: не дата квартальной экспирации (12 марта, июня, сентября или "
         u"декабря)"},
    };
    for (const Case& c : cases) {
        test::expectRefused(c.text, c.message);
    }
}

// Another "now" (the command line's --today): the expiries it has passed leave the market, a leg
// on one of them is refused as passed, and each smile keeps the years of the file's own now, so
// that every strike keeps its volatility; written at the new now, they are said.
TEST(PositionFileV2, AnotherNowKeepsTheExpiriesAfterItAndEachSmilesYears) {
    // The default leg's 17 March would have passed at the new now, so this leg stands on 12 April.
    const std::string legs = R"({"kind": "put", "expiry": "2006-04-12", "strike": 14000,
                                 "quantity": 1})";
    const std::string text = fileV2(kExpiries, "", legs);
    const Position moved = read(text, test::dateTime(2006, 3, 20, 12));
    // At 20 March the 17 March expiry is gone, leaving 24 March, 12 April and 12 June.
    ASSERT_EQ(moved.market.expiries.size(), 3U);
    EXPECT_TRUE(sameDate(moved.market.expiries[0].date, test::dateTime(2006, 3, 24)));
    ASSERT_TRUE(moved.market.expiries[1].smile);
    // Counted from the new now it would be 23 days; the smile was fitted for 29.
    EXPECT_EQ(moved.market.expiries[1].smile->years(), 29 * kYearsPerDay);
    const std::string written = positionText(moved);
    EXPECT_NE(written.find("\"years\": " + shortestDouble(29 * kYearsPerDay)), std::string::npos)
        << written;
    // Read without another now, since the text already carries the moved one; without its stated
    // years the smile would come back with 23 days.
    test::expectSamePosition(read(written), moved);

    Position refused;
    std::vector<std::u16string> messages;
    // The leg's own expiry date counts as passed even at midnight. 12 June is still ahead, so the
    // market is not empty and the leg is the one thing refused.
    EXPECT_FALSE(readPositionText(text, refused, messages, test::dateTime(2006, 4, 12)));
    EXPECT_EQ(messages,
              std::vector<std::u16string>{u"legs[0].expiry: экспирация 2006-04-12 уже прошла (now: "
                                          u"2006-04-12T00:00:00)"});
}

}  // namespace
}  // namespace velmora

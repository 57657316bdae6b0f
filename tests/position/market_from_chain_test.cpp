// A position's market from a chain: the chain's expiries with their futures prices, volatilities
// at the money and smiles, the position's own terms kept; a leg's expiry that the chain lacks or
// that is left out, more expiries than a market holds, expiries not ahead of "now".
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "market/implied_points.h"
#include "market/smile.h"
#include "platform/utf8.h"
#include "position/dates.h"
#include "position/market_from_chain.h"
#include "position/position_check.h"
#include "support/position_builders.h"
#include "support/same_position.h"

namespace velmora {
namespace {

// A volatility smile of the fixture: 0.3 at the money, rising by 0.5 per unit of k squared.
double fixtureVolatility(double K, double F) {
    const double k = std::log(K / F);
    return 0.3 + 0.5 * k * k;
}

// An expiry whose quotes are calls carrying the file's volatility, at `strikes` strikes 250
// apart around F.
ChainExpiry expiryOf(const SYSTEMTIME& date, double F, int strikes) {
    ChainExpiry e;
    e.date = date;
    e.futuresPrice = F;
    for (int s = 0; s < strikes; ++s) {
        ChainQuote q;
        q.line = static_cast<std::size_t>(s + 2);
        q.strike = F + 250.0 * (s - strikes / 2);
        q.volatility = fixtureVolatility(q.strike, F);
        e.quotes.push_back(q);
    }
    return e;
}

MarketFromChainOptions fitted(FitKind fit) {
    MarketFromChainOptions options;
    options.fit = fit;
    return options;
}

std::string joined(const std::vector<std::u16string>& texts) {
    std::string out;
    for (const std::u16string& t : texts) {
        out += utf8(t) + '\n';
    }
    return out;
}

// "now" 14 March 2006 10:00: an expiry on that very day is not ahead of it.
TEST(MarketFromChain, TakesTheChainsExpiriesAndKeepsThePositionsTerms) {
    Chain chain;
    chain.expiries = {expiryOf(test::dateTime(2006, 3, 14), 14250.0, 9),
                      expiryOf(test::dateTime(2006, 4, 12), 14280.0, 9),
                      expiryOf(test::dateTime(2006, 6, 12), 14320.0, 3),
                      expiryOf(test::dateTime(2006, 9, 12), 14400.0, 9)};
    Position position = test::positionOf({test::call(0, 14500.0, -1, 210.0), test::future(1, 2)});
    position.market.multiplier = 10.0;
    position.market.style = OptionStyle::margined;
    position.curveRule = CurveRule::spread;

    for (const FitKind fit : {FitKind::svi, FitKind::points}) {
        SCOPED_TRACE(fit == FitKind::svi ? "svi" : "points");
        const MarketFromChain r = marketFromChain(chain, position, fitted(fit));
        ASSERT_TRUE(r.market) << joined(r.problems);
        const Market& m = *r.market;
        EXPECT_TRUE(test::sameMoment(m.now, position.market.now));
        EXPECT_EQ(m.rate, position.market.rate);
        EXPECT_EQ(m.futuresPrice, position.market.futuresPrice);
        EXPECT_EQ(m.volatility, position.market.volatility);
        EXPECT_EQ(m.multiplier, 10.0);
        EXPECT_EQ(m.style, OptionStyle::margined);

        ASSERT_EQ(r.expiries.size(), 4u);
        EXPECT_EQ(r.expiries[0].use, ChainExpiryUse::notAhead);
        EXPECT_NE(utf8(r.expiries[0].note).find("now"), std::string::npos);
        ASSERT_EQ(m.expiries.size(), 3u);
        EXPECT_EQ(r.expiriesTaken(), 3u);
        EXPECT_EQ(r.strikesTaken(), 21u);
        for (std::size_t e = 0; e < 3; ++e) {
            const ChainExpiry& source = chain.expiries[e + 1];
            const ChainExpiryReport& report = r.expiries[e + 1];
            EXPECT_TRUE(sameDate(m.expiries[e].date, source.date));
            EXPECT_EQ(m.expiries[e].futuresPrice, source.futuresPrice);
            ASSERT_TRUE(report.atTheMoneyVolatility);
            EXPECT_EQ(m.expiries[e].volatility, *report.atTheMoneyVolatility);
            EXPECT_EQ(report.points, source.quotes.size());
        }
        // Nine points give the fit asked for, held by the market; it meets them and the money.
        for (const std::size_t e : {0u, 2u}) {
            ASSERT_TRUE(m.expiries[e].smile);
            EXPECT_EQ(m.expiries[e].smile->kind(), fit == FitKind::svi ? SmileKind::svi
                                                                       : SmileKind::points);
            const double F = m.expiries[e].futuresPrice;
            EXPECT_NEAR(m.expiries[e].volatility, 0.3, 2e-3);
            for (const ChainQuote& q : chain.expiries[e + 1].quotes) {
                EXPECT_NEAR(m.expiries[e].smile->volatilityAt(q.strike, F), *q.volatility,
                            fit == FitKind::points ? 1e-12 : 2e-3);
            }
        }
        // Three points: a flat volatility at the money and no smile, said.
        EXPECT_FALSE(m.expiries[1].smile);
        EXPECT_FALSE(r.expiries[2].heldSmile);
        EXPECT_FALSE(r.expiries[2].note.empty());
        EXPECT_NEAR(m.expiries[1].volatility, 0.3, 1e-12);

        const Position moved = withMarket(position, m);
        EXPECT_TRUE(checkPosition(moved).empty());
        ASSERT_EQ(moved.legs.size(), 2u);
        EXPECT_EQ(moved.legs[0].entry, 210.0);
        EXPECT_EQ(moved.curveRule, CurveRule::spread);
    }
}

TEST(MarketFromChain, ALegsExpiryMissingOrLeftOutNamesTheLegAndTheDate) {
    Chain chain;
    chain.expiries = {expiryOf(test::dateTime(2006, 3, 14), 14250.0, 9),
                      expiryOf(test::dateTime(2006, 6, 12), 14320.0, 9),
                      expiryOf(test::dateTime(2006, 12, 12), 14400.0, 9)};
    chain.expiries[2].quotes.resize(1);
    chain.expiries[2].quotes[0].volatility.reset();  // no price of any kind
    Position position = test::positionOf(
        {test::call(0, 14500.0, -1), test::put(1, 14000.0, 1), test::call(2, 14500.0, 1)});
    position.legs.push_back(position.legs[0]);
    position.legs[3].expiry = test::dateTime(2006, 3, 14);

    const MarketFromChain r = marketFromChain(chain, position, {});
    EXPECT_FALSE(r.market);
    EXPECT_EQ(r.expiries[2].use, ChainExpiryUse::noVolatility);
    const std::vector<std::string> expected = {
        "legs[1].expiry: в цепочке нет экспирации 2006-09-12",
        "legs[2].expiry: экспирация 2006-12-12 цепочки не взята: ни у одной котировки нет "
        "подразумеваемой волатильности",
        "legs[3].expiry: экспирация 2006-03-14 цепочки не взята: не позже now "
        "(2006-03-14T10:00:00)",
    };
    ASSERT_EQ(r.problems.size(), expected.size()) << joined(r.problems);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(utf8(r.problems[i]), expected[i]);
    }
}

// Thirty weekly expiries: the legs' two late ones are kept, then the 22 nearest.
TEST(MarketFromChain, OfMoreExpiriesThanAMarketHoldsKeepsTheLegsAndTheNearest) {
    Chain chain;
    for (int w = 0; w < 30; ++w) {  // Fridays from 17 March 2006
        chain.expiries.push_back(
            expiryOf(*daysLater(test::dateTime(2006, 3, 17), 7 * w), 14300.0 + w, 5));
    }
    Position position = test::positionOf({test::call(0, 14500.0, -1)});
    position.legs[0].expiry = chain.expiries[27].date;
    position.legs.push_back(position.legs[0]);
    position.legs[1].expiry = chain.expiries[29].date;

    const MarketFromChain r = marketFromChain(chain, position, fitted(FitKind::points));
    ASSERT_TRUE(r.market) << joined(r.problems);
    ASSERT_EQ(r.market->expiries.size(), kMaxMarketExpiries);
    for (std::size_t w = 0; w < 30; ++w) {
        const bool kept = w < 22 || w == 27 || w == 29;
        EXPECT_EQ(r.expiries[w].use, kept ? ChainExpiryUse::taken : ChainExpiryUse::beyondLimit)
            << w;
        EXPECT_EQ(r.expiries[w].note.empty(), kept) << w;
    }
    EXPECT_TRUE(sameDate(r.market->expiries[22].date, chain.expiries[27].date));
    EXPECT_TRUE(sameDate(r.market->expiries[23].date, chain.expiries[29].date));
}

// From a file's text: the reading's messages and counts kept; a file of no usable row gives the
// reader's reason and no market.
TEST(MarketFromChain, FromTextKeepsTheReadingsMessagesAndRefusesAnUnusableFile) {
    const Position position = test::positionOf({test::call(0, 14500.0, -1)});
    std::string text = "Expiry,Type,Strike,IV,Futures\n";
    for (int s = 0; s < 7; ++s) {
        text += "2006-06-12,C," + std::to_string(13550 + 250 * s) + ",0.3,14300\n";
    }
    text += "2006-06-12,X,14000,0.3,14300\n";
    const MarketFromChain r = marketFromChainText(text, position, {});
    ASSERT_TRUE(r.market) << joined(r.problems);
    EXPECT_EQ(r.rowsRead, 8u);
    EXPECT_EQ(r.rowsSkipped, 1u);
    ASSERT_FALSE(r.readMessages.empty());
    EXPECT_EQ(r.readMessages.front().line, 9u);
    EXPECT_EQ(r.market->expiries.size(), 1u);
    EXPECT_NEAR(r.market->expiries[0].volatility, 0.3, 1e-12);

    const MarketFromChain none =
        marketFromChainText("Expiry,Type,Strike,IV\n2006-06-12,X,14000,0.3\n", position, {});
    EXPECT_FALSE(none.market);
    ASSERT_EQ(none.problems.size(), 1u);
    EXPECT_EQ(none.rowsSkipped, 1u);
}

}  // namespace
}  // namespace velmora

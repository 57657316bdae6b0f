// The smile's market points from the example chains: one a strike on the smile, the bid's and
// the ask's volatilities around the mid's where the file quotes both, none where it gives
// settlements alone.
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "market/chain_reader.h"
#include "market/smile_view_points.h"
#include "market/svi_chain.h"

namespace velmora {
namespace {

std::string exampleText(const char* name) {
    std::ifstream in(std::string(VELMORA_EXAMPLES_DIR) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(SmileViewPoints, ExampleChainsGiveEachStrikesPointWithItsQuotesBar) {
    struct Example {
        const char* name;
        std::size_t expiries;
        bool quoted;  // bids and asks in the file
    };
    for (const Example& example :
         {Example{"chain-quarterly.csv", 5, true}, Example{"chain-ru.csv", 2, false}}) {
        SCOPED_TRACE(example.name);
        ChainReadOptions options;
        options.terms.now = test::chainNow();
        options.terms.rate = 0.05;
        const ChainReadResult r = readChain(exampleText(example.name), options);
        ASSERT_TRUE(r.chain.has_value());
        const std::vector<ExpiryVolatilities> solved = impliedVolatilities(*r.chain, options.terms);
        const std::vector<SmileViewExpiry> view = smileViewPoints(*r.chain, options.terms);
        ASSERT_EQ(view.size(), example.expiries);
        // From the import's figures, the same points.
        const std::vector<SmileViewExpiry> fromFigures = smileViewPoints(
            *r.chain, chainFigures(*r.chain, options.terms, FitKind::svi), options.terms);
        ASSERT_EQ(fromFigures.size(), view.size());
        for (std::size_t e = 0; e < view.size(); ++e) {
            ASSERT_EQ(fromFigures[e].points.size(), view[e].points.size());
            for (std::size_t i = 0; i < view[e].points.size(); ++i) {
                EXPECT_EQ(fromFigures[e].points[i].volatility, view[e].points[i].volatility);
                EXPECT_EQ(fromFigures[e].points[i].askVolatility, view[e].points[i].askVolatility);
            }
        }
        for (std::size_t e = 0; e < view.size(); ++e) {
            const SYSTEMTIME& date = r.chain->expiries[e].date;
            EXPECT_EQ(view[e].date.year, date.year);
            EXPECT_EQ(view[e].date.month, date.month);
            EXPECT_EQ(view[e].date.day, date.day);
            EXPECT_EQ(view[e].futuresPrice, solved[e].futuresPrice);
            ASSERT_EQ(view[e].points.size(), 29u);
            for (std::size_t i = 0; i < view[e].points.size(); ++i) {
                const SmileViewPoint& p = view[e].points[i];
                EXPECT_EQ(p.strike, solved[e].points[i].strike);
                EXPECT_EQ(p.volatility, solved[e].points[i].volatility);
                // The out-of-the-money side: puts below the futures price, calls above it.
                EXPECT_EQ(p.isCall, p.strike >= view[e].futuresPrice) << p.strike;
                ASSERT_EQ(p.bidVolatility.has_value(), example.quoted) << p.strike;
                if (example.quoted) {
                    EXPECT_LT(*p.bidVolatility, p.volatility);
                    EXPECT_GT(*p.askVolatility, p.volatility);
                }
            }
        }
    }
}

}  // namespace
}  // namespace velmora

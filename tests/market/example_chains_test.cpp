// The example chains of examples/ (scripts/make-example-chains.py makes them from stated SVI
// smiles, prices rounded to 0.01): every row reads, and each expiry's fit finds its smile again.
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "market/chain_reader.h"
#include "market/implied_points.h"
#include "market/smile.h"
#include "market/svi_chain.h"

namespace velmora {
namespace {

// Binary mode hands the bytes over as stored, with no line-ending translation. A file that cannot
// be opened gives an empty string here, not an error.
std::string exampleText(const char* name) {
    std::ifstream in(std::string(VELMORA_EXAMPLES_DIR) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The same terms serve the reading and the inversion of prices, so both count time from one moment
// at one rate of 5%.
ValuationTerms exampleTerms() {
    ValuationTerms terms;
    terms.now = test::chainNow();
    terms.rate = 0.05;
    return terms;
}

TEST(ExampleChains, EveryRowReadsAndEachExpiryFitsItsStatedSmile) {
    struct Example {
        const char* name;
        std::size_t expiries;
        FuturesSource source;
        std::size_t notes;  // the Russian file's percent volatilities and parity prices
    };
    for (const Example& example : {Example{"chain-quarterly.csv", 5, FuturesSource::column, 0},
                                   Example{"chain-ru.csv", 2, FuturesSource::parity, 3}}) {
        SCOPED_TRACE(example.name);
        ChainReadOptions options;
        options.terms = exampleTerms();
        const ChainReadResult r = readChain(exampleText(example.name), options);
        // Fatal, because the chain is dereferenced from here on.
        ASSERT_TRUE(r.chain.has_value());
        EXPECT_EQ(r.rowsSkipped, 0u);
        EXPECT_EQ(r.messages.size(), example.notes);
        ASSERT_EQ(r.chain->expiries.size(), example.expiries);
        const std::vector<ExpiryVolatilities> v = impliedVolatilities(*r.chain, options.terms);
        const std::vector<test::SviExpiry> smiles = test::fiveSviExpiries();
        for (std::size_t i = 0; i < v.size(); ++i) {
            // Expiries are paired by month and year, not by index, since a file may hold fewer
            // expiries than the five stated smiles. A date without a match leaves the pointer null
            // and stops the test.
            const test::SviExpiry* stated = nullptr;
            for (const test::SviExpiry& e : smiles) {
                stated = e.expiry.month == v[i].date.month && e.expiry.year == v[i].date.year
                             ? &e
                             : stated;
            }
            ASSERT_NE(stated, nullptr);
            EXPECT_EQ(r.chain->expiries[i].futuresSource, example.source);
            EXPECT_NEAR(v[i].futuresPrice, stated->futuresPrice, 0.05);
            EXPECT_EQ(v[i].points.size(), 29u);
            const Smile smile = *fitSmile(v[i].points, v[i].years, FitKind::svi);
            // Too few points would give a flat smile instead, which the comparison below is not
            // meant for.
            ASSERT_EQ(smile.kind(), SmileKind::svi);
            EXPECT_TRUE(smile.butterflyFree);
            // The prices' rounding to 0.01 (and the program's normal) leave a few hundredths
            // of a volatility point.
            EXPECT_LT(smile.rmsError, 0.05);
            // Built with the fit's own years, so both curves turn total variance into volatility
            // over the same time.
            const Smile truth = Smile::ofSvi(stated->svi, v[i].years);
            for (const SmilePoint& p : v[i].points) {
                // Volatilities here are fractions: 0.0005 is 0.05 of a volatility point, the same
                // size as the bound on rmsError, which is in points. Each curve takes its own
                // futures price, so a small difference between the two also counts towards the
                // tolerance.
                EXPECT_NEAR(smile.volatilityAt(p.strike, v[i].futuresPrice),
                            truth.volatilityAt(p.strike, stated->futuresPrice), 0.0005)
                    << p.strike;
            }
        }
    }
}

}  // namespace
}  // namespace velmora

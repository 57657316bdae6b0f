// Each quote's implied volatility: recovered from a chain priced by QuantLib's Black formula,
// from the price the source rule picks, under each model and option style, on the side the smile
// prefers; every quote without one says why.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "market/implied_points.h"
#include "market/implied_points_over.h"
#include "market/svi_chain.h"
#include "pricing/pricing_model.h"

namespace velmora {
namespace {

// Every strike of the five expiries: the volatility of the out-of-the-money quote is the one
// its price was made from, to 1e-8 relative, for premium and for margined options; the
// program's own models (whose normal is Abramowitz and Stegun's 26.2.19, good to 7.5e-8) within
// that normal's reach.
TEST(ImpliedPoints, RecoversTheVolatilitiesOfAChainPricedByQuantLib) {
    for (const bool margined : {false, true}) {
        SCOPED_TRACE(margined ? "margined" : "premium");
        test::ChainRecipe recipe;
        recipe.margined = margined;
        const Chain chain = test::readRecipe(recipe);
        const ValuationTerms terms = test::recipeTerms(recipe);
        const std::vector<std::vector<double>> sigmas = test::recipeVolatilities(recipe);
        const std::vector<ExpiryVolatilities> exact = implied::impliedVolatilitiesOver(
            test::ExactBlack{}, chain, terms, SmileSide::outOfTheMoney);
        const std::vector<ExpiryVolatilities> product = impliedVolatilities(chain, terms);
        ASSERT_EQ(exact.size(), 5u);
        double worstExact = 0.0;
        double worstProduct = 0.0;
        for (std::size_t i = 0; i < exact.size(); ++i) {
            ASSERT_EQ(exact[i].points.size(), 41u);
            ASSERT_EQ(product[i].points.size(), 41u);
            for (std::size_t j = 0; j < 41; ++j) {
                const SmilePoint& p = exact[i].points[j];
                const ChainQuote& q = chain.expiries[i].quotes[p.quote];
                EXPECT_EQ(q.isCall, q.strike >= chain.expiries[i].futuresPrice);
                worstExact = std::max(worstExact, std::fabs(p.volatility / sigmas[i][j] - 1.0));
                worstProduct = std::max(
                    worstProduct, std::fabs(product[i].points[j].volatility / sigmas[i][j] - 1.0));
            }
        }
        EXPECT_LT(worstExact, 1e-8);
        EXPECT_LT(worstProduct, 2e-4);
        RecordProperty(margined ? "worst_product_margined" : "worst_product_premium",
                       std::to_string(worstProduct));
    }
}

ChainQuote quoteOf(bool isCall, double strike) {
    ChainQuote q;
    q.isCall = isCall;
    q.strike = strike;
    return q;
}

// The mid of bid and ask first, then the settlement price, then the file's volatility; a
// crossed quote or one with nothing gives none, and says why.
TEST(ImpliedPoints, TakesThePriceTheSourceRuleNames) {
    const double F = 14250.0;
    ValuationTerms terms;
    terms.now = {2026, 3, 0, 3};
    terms.rate = 0.05;
    const SYSTEMTIME expiry{2026, 6, 0, 1};
    const double years = yearsTo(terms, expiry);
    const double mid = blackPrice(F, 14000.0, 0.05, years, 0.20, 1);
    const double settle = blackPrice(F, 14000.0, 0.05, years, 0.22, 1);
    struct Case {
        const char* why;
        std::optional<double> bid, ask, settlement, volatility;
        PriceSource source;
        std::optional<double> expected;
        NoPointReason reason;
    };
    const std::vector<Case> cases = {
        {"bid and ask", mid - 1.0, mid + 1.0, settle, 0.3, PriceSource::mid, 0.20,
         NoPointReason::none},
        {"a bid alone", mid, std::nullopt, settle, 0.3, PriceSource::settlement, 0.22,
         NoPointReason::none},
        {"the file's volatility alone", std::nullopt, std::nullopt, std::nullopt, 0.3,
         PriceSource::fileVolatility, 0.3, NoPointReason::none},
        {"a volatility of 0", std::nullopt, std::nullopt, std::nullopt, 0.0,
         PriceSource::fileVolatility, std::nullopt, NoPointReason::notPositive},
        {"bid above ask", mid + 1.0, mid - 1.0, settle, 0.3, PriceSource::crossed, std::nullopt,
         NoPointReason::bidAboveAsk},
        {"nothing", std::nullopt, std::nullopt, std::nullopt, std::nullopt, PriceSource::none,
         std::nullopt, NoPointReason::noPrice},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ChainExpiry e;
        e.date = expiry;
        e.futuresPrice = F;
        ChainQuote q = quoteOf(true, 14000.0);
        q.bid = c.bid;
        q.ask = c.ask;
        q.settlement = c.settlement;
        q.volatility = c.volatility;
        e.quotes = {q};
        const ExpiryVolatilities v = impliedVolatilities(Chain{{e}}, terms)[0];
        ASSERT_EQ(v.quotes.size(), 1u);
        EXPECT_EQ(v.quotes[0].source, c.source);
        EXPECT_EQ(v.quotes[0].why, c.reason);
        ASSERT_EQ(v.quotes[0].volatility.has_value(), c.expected.has_value());
        if (c.expected) {
            EXPECT_NEAR(*v.quotes[0].volatility, *c.expected, 1e-9);
            ASSERT_EQ(v.points.size(), 1u);
            EXPECT_TRUE(v.quotes[0].onSmile);
        } else {
            EXPECT_TRUE(v.points.empty());
        }
    }
}

// A price at or below the value at no volatility, or at or above the value at unlimited
// volatility, has none; the limit it passed is given.
TEST(ImpliedPoints, APriceOutsideTheModelsRangeSaysWhichLimitItPassed) {
    ValuationTerms terms;
    terms.rate = 0.05;
    const double F = 14250.0;
    const double T = 0.25;
    const double D = std::exp(-(0.05 * T));
    const QuoteVolatility below = impliedVolatilityOf(F, 14000.0, T, 250.0 * D, true, terms);
    EXPECT_EQ(below.why, NoPointReason::belowFloor);
    EXPECT_NEAR(below.limit, 250.0 * D, 1e-9);
    const QuoteVolatility above = impliedVolatilityOf(F, 14000.0, T, F * D, true, terms);
    EXPECT_EQ(above.why, NoPointReason::aboveBound);
    EXPECT_NEAR(above.limit, F * D, 1e-6);
    EXPECT_EQ(impliedVolatilityOf(F, 14000.0, 0.0, 300.0, true, terms).why,
              NoPointReason::noTimeLeft);
}

// Premium options under each model: the volatility the model priced the option at; margined
// options: the undiscounted European value, whatever the model.
TEST(ImpliedPoints, SolvesUnderTheModelAndTheOptionStyle) {
    const double F = 14250.0;
    const double T = 0.5;
    for (const PricingModel model :
         {PricingModel::black, PricingModel::whaley, PricingModel::binomial}) {
        for (const bool isCall : {true, false}) {
            for (const double K : {12000.0, 14250.0, 16000.0}) {
                SCOPED_TRACE(static_cast<int>(model) * 100 + (isCall ? 10 : 0) + (K > F));
                ValuationTerms terms;
                terms.rate = 0.08;
                terms.model = model;
                const double premium = modelPrice(model, F, K, 0.08, T, 0.27, isCall ? 1 : 0);
                EXPECT_NEAR(*impliedVolatilityOf(F, K, T, premium, isCall, terms).volatility, 0.27,
                            1e-9);
                terms.style = OptionStyle::margined;
                const double margined = blackPrice(F, K, 0.0, T, 0.27, isCall ? 1 : 0);
                EXPECT_NEAR(*impliedVolatilityOf(F, K, T, margined, isCall, terms).volatility, 0.27,
                            1e-9);
            }
        }
    }
}

// Where a strike's call and put both have a volatility, the smile takes the side asked for;
// where only one does, that one.
TEST(ImpliedPoints, TheSmileTakesTheSideAskedForAtEachStrike) {
    ChainExpiry e;
    e.date = {2026, 6, 0, 1};
    e.futuresPrice = 100.0;
    for (const double K : {90.0, 100.0, 110.0}) {
        for (const bool isCall : {true, false}) {
            ChainQuote q = quoteOf(isCall, K);
            q.volatility = isCall ? 0.3 : 0.2;
            e.quotes.push_back(q);
        }
    }
    e.quotes[4].volatility.reset();  // the 110 call has none
    ValuationTerms terms;
    terms.now = {2026, 3, 0, 3};
    const auto sides = [&](SmileSide side) {
        std::vector<bool> calls;
        const std::vector<ExpiryVolatilities> v = impliedVolatilities(Chain{{e}}, terms, side);
        for (const SmilePoint& p : v[0].points) {
            calls.push_back(e.quotes[p.quote].isCall);
        }
        return calls;
    };
    EXPECT_EQ(sides(SmileSide::outOfTheMoney), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(sides(SmileSide::calls), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(sides(SmileSide::puts), (std::vector<bool>{false, false, false}));
}

}  // namespace
}  // namespace velmora

// The smile per expiry: SVI parameters recovered from chains priced by QuantLib, with and
// without noise; no butterfly arbitrage left by the fit where the quotes have one; calendar
// arbitrage found where the expiries' variances cross; the model-free fit through the points;
// a flat volatility where there are too few.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "market/implied_points_over.h"
#include "market/smile.h"
#include "market/smile_arbitrage.h"
#include "market/svi_chain.h"
#include "market/svi_fit.h"

namespace velmora {
namespace {

std::vector<ExpiryVolatilities> exactVolatilities(const test::ChainRecipe& recipe) {
    return implied::impliedVolatilitiesOver(test::ExactBlack{}, test::readRecipe(recipe),
                                            test::recipeTerms(recipe), SmileSide::outOfTheMoney);
}

// The undiscounted call of a smile at strike K, over the exact normal.
double callOf(const Smile& smile, double F, double K) {
    return test::ExactNormal::price(F, K, 0.0, smile.years(), smile.volatilityAt(K, F), 1);
}

// Without noise the fit finds the parameters the chain was made from (to 1e-5, the curve itself
// to 1e-9 of a volatility point), free of butterfly arbitrage.
TEST(SmileFit, RecoversTheSviParametersOfANoiseFreeChain) {
    const test::ChainRecipe recipe;
    const std::vector<ExpiryVolatilities> v = exactVolatilities(recipe);
    for (std::size_t i = 0; i < v.size(); ++i) {
        SCOPED_TRACE(recipe.expiries[i].date);
        const std::optional<Smile> smile = fitSmile(v[i].points, v[i].years, FitKind::svi);
        ASSERT_TRUE(smile.has_value());
        ASSERT_EQ(smile->kind(), SmileKind::svi);
        const SviParams& p = smile->svi();
        const SviParams& q = recipe.expiries[i].svi;
        EXPECT_NEAR(p.a, q.a, 1e-5);
        EXPECT_NEAR(p.b, q.b, 1e-5);
        EXPECT_NEAR(p.rho, q.rho, 1e-5);
        EXPECT_NEAR(p.m, q.m, 1e-5);
        EXPECT_NEAR(p.s, q.s, 1e-5);
        EXPECT_LT(smile->rmsError, 1e-7);
        EXPECT_LT(smile->maxError, 1e-7);
        EXPECT_EQ(smile->pointCount, 41u);
        EXPECT_TRUE(smile->butterflyFree);
        EXPECT_TRUE(smile->note.empty());
    }
}

// With each volatility moved by up to 0.2 of a volatility point (uniformly, a fixed seed): the
// fit's RMS within the noise's own (0.115 points), its largest error within 0.3 points, the
// curve within 0.25 points of the smile the chain was made from over the quoted strikes, and
// each parameter within its tolerance: a 0.01, b 0.02, rho 0.15, m 0.04, s 0.06 (noise leaves
// the parameters of the longer expiries, whose strikes do not reach far into the wings, least
// well known; measured: 0.0072, 0.012, 0.11, 0.028, 0.049).
TEST(SmileFit, WithNoiseTheFitStaysWithinTheNoise) {
    test::ChainRecipe recipe;
    recipe.noise = 0.002;
    const std::vector<ExpiryVolatilities> v = exactVolatilities(recipe);
    for (std::size_t i = 0; i < v.size(); ++i) {
        SCOPED_TRACE(recipe.expiries[i].date);
        const std::optional<Smile> smile = fitSmile(v[i].points, v[i].years, FitKind::svi);
        ASSERT_TRUE(smile.has_value());
        ASSERT_EQ(smile->kind(), SmileKind::svi);
        EXPECT_LT(smile->rmsError, 0.115);
        EXPECT_LT(smile->maxError, 0.3);
        EXPECT_TRUE(smile->butterflyFree);
        const SviParams& p = smile->svi();
        const SviParams& q = recipe.expiries[i].svi;
        EXPECT_NEAR(p.a, q.a, 0.01);
        EXPECT_NEAR(p.b, q.b, 0.02);
        EXPECT_NEAR(p.rho, q.rho, 0.15);
        EXPECT_NEAR(p.m, q.m, 0.04);
        EXPECT_NEAR(p.s, q.s, 0.06);
        const Smile truth = Smile::ofSvi(q, v[i].years);
        for (double k = smile->lowestK; k <= smile->highestK; k += 0.005) {
            const double K = v[i].futuresPrice * std::exp(k);
            EXPECT_NEAR(smile->volatilityAt(K, v[i].futuresPrice),
                        truth.volatilityAt(K, v[i].futuresPrice), 0.0025)
                << k;
        }
    }
}

// One strike's volatility raised by 6 points plants a butterfly arbitrage in the quotes: the
// check of the quotes finds it at that strike, the curve through the points shows the negative
// density there, and the SVI fit leaves none (the calls it implies are convex on a fine grid).
TEST(SmileArbitrage, APlantedButterflyIsFoundAndTheFitLeavesNone) {
    const test::ChainRecipe recipe;
    std::vector<SmilePoint> points = exactVolatilities(recipe)[2].points;
    const double F = recipe.expiries[2].futuresPrice;
    const double T = test::yearsOf(recipe.expiries[2]);
    const std::size_t planted = 25;
    EXPECT_TRUE(quotedButterflies(points, F, T).empty());
    points[planted].volatility += 0.06;
    points[planted].totalVariance = points[planted].volatility * points[planted].volatility * T;

    const std::vector<ArbitrageSpan> quoted = quotedButterflies(points, F, T);
    ASSERT_FALSE(quoted.empty());
    for (const ArbitrageSpan& s : quoted) {
        EXPECT_LE(s.fromStrike, points[planted + 1].strike);
        EXPECT_GE(s.toStrike, points[planted - 1].strike);
    }

    const Smile through = *fitSmile(points, T, FitKind::points);
    EXPECT_FALSE(through.butterflyFree);
    bool found = false;
    for (const ArbitrageSpan& s : butterflySpans(through, F)) {
        found = found || (s.toStrike >= points[planted - 1].strike &&
                          s.fromStrike <= points[planted + 1].strike);
    }
    EXPECT_TRUE(found);

    const Smile fitted = *fitSmile(points, T, FitKind::svi);
    ASSERT_EQ(fitted.kind(), SmileKind::svi);
    EXPECT_TRUE(fitted.butterflyFree);
    EXPECT_TRUE(butterflySpans(fitted, F).empty());
    const double h = (points.back().strike - points.front().strike) / 4000.0;
    for (double K = points.front().strike + h; K < points.back().strike - h; K += h) {
        EXPECT_GE(callOf(fitted, F, K - h) - 2.0 * callOf(fitted, F, K) + callOf(fitted, F, K + h),
                  -1e-9 * F)
            << K;
    }
}

// A known SVI with a negative density (Vogt's example, T = 1): the spans found hold strikes
// where the calls it implies are not convex.
TEST(SmileArbitrage, FindsTheNegativeDensityOfAnSviWithArbitrage) {
    Smile smile = Smile::ofSvi({-0.0410, 0.1331, 0.3060, 0.3586, 0.4153}, 1.0);
    smile.lowestK = -1.5;
    smile.highestK = 1.5;
    const std::vector<ArbitrageSpan> spans = butterflySpans(smile, 100.0);
    ASSERT_FALSE(spans.empty());
    for (const ArbitrageSpan& s : spans) {
        const double K = 100.0 * std::exp((s.fromK + s.toK) * 0.5);
        const double h = 1e-3 * K;
        EXPECT_LT(callOf(smile, 100.0, K - h) - 2.0 * callOf(smile, 100.0, K) +
                      callOf(smile, 100.0, K + h),
                  0.0);
    }
    EXPECT_FALSE(sviButterflyFree(smile.svi(), -1.5, 1.5));
}

// The five expiries of the recipe rise in total variance at every k; a later expiry planted
// below an earlier one is found, with the strikes where it is.
TEST(SmileArbitrage, SaysWhereTheExpiriesTotalVariancesCross) {
    test::ChainRecipe recipe;
    std::vector<ExpiryVolatilities> v = exactVolatilities(recipe);
    std::vector<std::optional<Smile>> smiles = fitSmiles(v, FitKind::svi);
    EXPECT_TRUE(calendarCrossings(smiles, v).empty());

    // The third expiry's smile with the second's parameters but a higher skew: its put wing
    // stays above the second's, its call wing falls below it.
    test::ChainRecipe crossed = recipe;
    crossed.expiries[2].svi = {0.0090, 0.045, -0.80, 0.020, 0.120};
    v = exactVolatilities(crossed);
    smiles = fitSmiles(v, FitKind::svi);
    const std::vector<CalendarCrossing> crossings = calendarCrossings(smiles, v);
    ASSERT_FALSE(crossings.empty());
    for (const CalendarCrossing& c : crossings) {
        EXPECT_TRUE((c.earlier == 1 && c.later == 2) || (c.earlier == 2 && c.later == 3));
        EXPECT_LT(c.span.fromK, c.span.toK + 1e-12);
        const double k = (c.span.fromK + c.span.toK) * 0.5;
        EXPECT_LT(smiles[c.later]->totalVariance(k), smiles[c.earlier]->totalVariance(k));
        EXPECT_NEAR(c.span.fromStrike, v[c.later].futuresPrice * std::exp(c.span.fromK), 1e-6);
    }
    EXPECT_EQ(crossings.front().earlier, 1u);
    EXPECT_GT(crossings.front().span.fromK, 0.0);  // on the calls' side
}

// The model-free smile passes through every point, keeps each run of rising or falling points
// rising or falling between them, and is flat in volatility beyond the outermost ones. Its bend
// to flat in the outermost intervals is where its density goes negative on steep wings; nowhere
// else on the points of a smooth smile.
TEST(SmileFit, ThePointsFitPassesThroughEveryPointMonotoneAndFlatBeyond) {
    const test::ChainRecipe recipe;
    const ExpiryVolatilities v = exactVolatilities(recipe)[1];
    const Smile smile = *fitSmile(v.points, v.years, FitKind::points);
    ASSERT_EQ(smile.kind(), SmileKind::points);
    EXPECT_LT(smile.rmsError, 1e-12);
    for (std::size_t i = 0; i < v.points.size(); ++i) {
        const SmilePoint& p = v.points[i];
        EXPECT_NEAR(smile.volatilityAt(p.strike, v.futuresPrice), p.volatility, 1e-15);
        if (i + 1 < v.points.size()) {
            const SmilePoint& q = v.points[i + 1];
            const double low = std::min(p.totalVariance, q.totalVariance);
            const double high = std::max(p.totalVariance, q.totalVariance);
            for (int j = 1; j < 10; ++j) {
                const double w = smile.totalVariance(p.logMoneyness +
                                                     (q.logMoneyness - p.logMoneyness) * j / 10.0);
                EXPECT_GE(w, low - 1e-15);
                EXPECT_LE(w, high + 1e-15);
            }
        }
    }
    EXPECT_EQ(smile.volatilityAt(v.points.front().strike * 0.5, v.futuresPrice),
              v.points.front().volatility);
    EXPECT_EQ(smile.volatilityAt(v.points.back().strike * 3.0, v.futuresPrice),
              v.points.back().volatility);
    for (const ArbitrageSpan& s : butterflySpans(smile, v.futuresPrice)) {
        const std::size_t n = v.points.size();
        EXPECT_TRUE(s.toK <= v.points[1].logMoneyness || s.fromK >= v.points[n - 2].logMoneyness)
            << s.fromK << ".." << s.toK;
    }
}

// Fewer than five points: the volatility at the money, interpolated in k between the two points
// around it, for every strike, and a note that says so.
TEST(SmileFit, FewerThanFivePointsGiveAFlatVolatilityAtTheMoney) {
    const std::vector<SmilePoint> points = {
        {90.0, std::log(0.9), 0.30, 0.30 * 0.30 * 0.5, 0},
        {105.0, std::log(1.05), 0.24, 0.24 * 0.24 * 0.5, 1},
        {120.0, std::log(1.2), 0.22, 0.22 * 0.22 * 0.5, 2},
    };
    for (const FitKind kind : {FitKind::svi, FitKind::points}) {
        const Smile smile = *fitSmile(points, 0.5, kind);
        EXPECT_EQ(smile.kind(), SmileKind::flat);
        const double t = -std::log(0.9) / (std::log(1.05) - std::log(0.9));
        EXPECT_DOUBLE_EQ(smile.flatVolatility(), 0.30 + (0.24 - 0.30) * t);
        EXPECT_EQ(smile.volatilityAt(200.0, 100.0), smile.flatVolatility());
        EXPECT_EQ(smile.note.rfind(u"точек меньше пяти (3): плоская волатильность 0.2", 0), 0u);
        EXPECT_GT(smile.rmsError, 0.0);
    }
    EXPECT_FALSE(fitSmile({}, 0.5, FitKind::svi).has_value());
    EXPECT_FALSE(fitSmile(points, 0.0, FitKind::svi).has_value());
}

}  // namespace
}  // namespace velmora

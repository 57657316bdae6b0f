// The law of the front futures price that a position's figures take: a flat smile gives the
// lognormal law's figures to 1e-12; a skewed smile gives the figures of a Monte Carlo sample
// drawn from its own density; at an earlier date the smile runs over the time elapsed; the
// quantiles invert the law's tail.
#include "position/front_law.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "position/position_analysis.h"
#include "pricing/day_count.h"
#include "support/exact_normal.h"
#include "support/position_builders.h"
#include "support/time_builders.h"

namespace velmora {
namespace {

using test::call;
using test::expiryDate;
using test::future;
using test::put;

const SYSTEMTIME kMidApril = test::dateTime(2006, 4, 20, 12);

double yearsTo(const SYSTEMTIME& d) {
    return static_cast<double>(daysBetween(test::positionNow(), d)) * kYearsPerDay;
}

// The front expiry's years as the legs count them, and a skewed smile on it quoted now: puts
// dearer than calls, the volatility at the money about 0.32.
const double kFrontYears = yearsTo(expiryDate(0));

Smile skewedSmile() {
    return Smile::ofSvi({0.012, 0.08, -0.5, 0.02, 0.15}, kFrontYears);
}

Position withFrontSmile(Position p, const Smile& smile) {
    p.market.expiries[0].smile = smile;
    return p;
}

// Positions on the front expiry and beside it, their entries given so that no figure is near 0:
// a bull call spread, a short strangle with its two tails, a call calendar whose back leg is
// alive at the front expiry, a put ratio hedged with a future.
std::vector<Position> books() {
    Position ratio = test::positionOf(
        {put(0, 14000, 1, 500.0), put(0, 13000, -2, 260.0), future(0, 1, 14250.0)});
    ratio.market.multiplier = 10.0;
    return {
        test::positionOf({call(0, 14000, 1, 600.0), call(0, 15000, -1, 250.0)}),
        test::positionOf({put(0, 12500, -1, 150.0), call(0, 16000, -1, 120.0)}),
        test::positionOf({call(0, 14000, -1, 700.0), call(1, 14000, 1, 1150.0)}),
        ratio,
    };
}

void expectRelative(const std::optional<double>& want, const std::optional<double>& got,
                    const char* what) {
    ASSERT_EQ(want.has_value(), got.has_value()) << what;
    if (want) {
        EXPECT_LE(std::fabs(*got - *want), 1e-12 * std::max(std::fabs(*want), std::fabs(*got)))
            << what << " " << *want << " " << *got;
    }
}

// A smile flat in volatility, an SVI one of no slope or a curve through equal points, at the
// expiry's volatility 0.3 gives every figure of the lognormal law to 1e-12, however long before
// now it was quoted: each strike keeps the smile's volatility over the years from now.
TEST(FrontLaw, AFlatSmileGivesTheLognormalFigures) {
    const double quotedEarlier = kFrontYears + 30.0 * kYearsPerDay;
    struct Flat {
        const char* name;
        Smile smile;
    };
    const Flat flats[] = {
        {"SVI without slope, quoted now",
         Smile::ofSvi({0.09 * kFrontYears, 0.0, 0.0, 0.0, 0.1}, kFrontYears)},
        {"SVI without slope, quoted 30 days before",
         Smile::ofSvi({0.09 * quotedEarlier, 0.0, -0.3, 0.1, 0.2}, quotedEarlier)},
        {"equal points", Smile::ofPoints({-0.2, 0.0, 0.3},
                                         std::vector<double>(3, 0.09 * kFrontYears), kFrontYears)},
    };
    for (const Flat& flat : flats) {
        SCOPED_TRACE(flat.name);
        for (const Position& book : books()) {
            for (const SYSTEMTIME& date : {kMidApril, expiryDate(0)}) {
                const std::optional<PositionAnalysis> lognormal =
                    analysePosition(test::engineOf(book), date);
                const std::optional<PositionAnalysis> smile =
                    analysePosition(test::engineOf(withFrontSmile(book, flat.smile)), date);
                ASSERT_TRUE(lognormal && smile);
                ASSERT_TRUE(lognormal->probabilityOfProfit && lognormal->expectedProfit);
                expectRelative(lognormal->probabilityOfProfit, smile->probabilityOfProfit,
                               "probability of profit");
                expectRelative(lognormal->expectedProfit, smile->expectedProfit, "expected profit");
                expectRelative(lognormal->maxProfitProbability, smile->maxProfitProbability,
                               "maximum profit's probability");
                expectRelative(lognormal->maxLossProbability, smile->maxLossProbability,
                               "maximum loss's probability");
            }
        }
    }
}

// Which law a date takes: the smile's where the front expiry has one, the lognormal otherwise
// (a smile on a later expiry does not count), all at the front price now, none before now.
TEST(FrontLaw, TheFrontExpirysSmileChoosesTheLaw) {
    const Position plain = books()[0];
    Position later = plain;
    later.market.expiries[1].smile = skewedSmile();
    const PositionEngine smiled = test::engineOf(withFrontSmile(plain, skewedSmile()));
    EXPECT_TRUE(frontLaw(smiled, kMidApril)->fromSmile());
    EXPECT_FALSE(frontLaw(test::engineOf(plain), kMidApril)->fromSmile());
    EXPECT_FALSE(frontLaw(test::engineOf(later), kMidApril)->fromSmile());
    for (const PositionEngine& engine : {smiled, test::engineOf(plain)}) {
        const std::optional<PriceLaw> today = frontLaw(engine, test::dateTime(2006, 3, 14, 18));
        ASSERT_TRUE(today);
        EXPECT_TRUE(today->isPoint());
        EXPECT_EQ(today->above(14299.0), 1.0);
        EXPECT_EQ(today->above(14300.0), 0.0);
        EXPECT_FALSE(frontLaw(engine, test::dateTime(2006, 3, 13)));
    }
}

// Before the expiry the law is the smile over the years elapsed: it integrates to 1, keeps the
// futures price as its mean and reprices each strike's undiscounted call at the smile's
// volatility over those years to 1e-6 (1e-9 of F where the call is worth less).
TEST(FrontLaw, AtAnEarlierDateTheSmileRunsOverTheTimeElapsed) {
    const Smile smile = skewedSmile();
    const PositionEngine engine = test::engineOf(withFrontSmile(books()[0], smile));
    const std::optional<PriceLaw> law = frontLaw(engine, kMidApril);
    ASSERT_TRUE(law);
    const double F = engine.frontPrice();
    const double t = yearsTo(kMidApril);
    EXPECT_NEAR(law->expectation([](double) { return 1.0; }, 0.0, {}), 1.0, 1e-9);
    EXPECT_NEAR(law->expectation([](double x) { return x; }, 0.0, {}), F, 1e-9 * F);
    for (double k = -0.3; k <= 0.3; k += 0.05) {
        const double K = F * std::exp(k);
        const double want = test::ExactNormal::price(F, K, 0.0, t, smile.volatilityAt(K, F), 1);
        const double got =
            law->expectation([K](double x) { return std::max(0.0, x - K); }, 0.0, {K});
        EXPECT_NEAR(got, want, std::max(1e-6 * want, 1e-9 * F)) << K;
    }
}

// The quantiles: P(X <= q(p)) = p to the rounding of the tail, rising with p, on the lognormal
// law and on the smile's at and before its expiry; the ends and a point law.
TEST(FrontLaw, QuantilesInvertTheTail) {
    const PositionEngine plain = test::engineOf(books()[0]);
    const PositionEngine smiled = test::engineOf(withFrontSmile(books()[0], skewedSmile()));
    const std::vector<PriceLaw> laws = {*frontLaw(plain, expiryDate(0)),
                                        *frontLaw(smiled, expiryDate(0)),
                                        *frontLaw(smiled, kMidApril)};
    for (std::size_t i = 0; i < laws.size(); ++i) {
        SCOPED_TRACE(i);
        const PriceLaw& law = laws[i];
        double previous = 0.0;
        for (const double p : {1e-9, 1e-4, 0.025, 0.16, 0.5, 0.84, 0.975, 0.9999, 1.0 - 1e-9}) {
            const double q = law.quantile(p);
            EXPECT_NEAR(1.0 - law.above(q), p, 1e-11) << p;
            EXPECT_GT(q, previous) << p;
            previous = q;
        }
        EXPECT_EQ(law.quantile(0.0), 0.0);
        EXPECT_EQ(law.quantile(1.0), HUGE_VAL);
        EXPECT_TRUE(std::isnan(law.quantile(std::nan(""))));
    }
    const PriceLaw point = *frontLaw(smiled, test::positionNow());
    EXPECT_EQ(point.quantile(0.3), smiled.frontPrice());
}

// A million prices drawn from the smile's law by inverting its tail (a fixed seed): the
// probability of profit and the expected profit of each position lie within 3 standard errors
// of the sample's, at the expiry and before it, and at the expiry so do the probabilities of the
// stretches where the extremes hold; the
// lognormal law of the smile's volatility at the money misses the strangle's probability at the
// expiry by far more: the sample tells the two laws apart.
TEST(FrontLaw, FiguresAgreeWithAMonteCarloSampleOfTheSmilesLaw) {
    constexpr std::size_t kPaths = 1000000;
    const std::vector<Position> positions = books();
    for (const SYSTEMTIME& date : {expiryDate(0), kMidApril}) {
        SCOPED_TRACE(date.month);
        const PositionEngine first = test::engineOf(withFrontSmile(positions[0], skewedSmile()));
        const PriceLaw law = *frontLaw(first, date);
        std::mt19937_64 random(20270104);
        std::uniform_real_distribution<double> uniform(0.0, 1.0);
        std::vector<double> prices(kPaths);
        for (double& x : prices) {
            x = law.quantile(uniform(random));
        }
        for (std::size_t i = 0; i < positions.size(); ++i) {
            SCOPED_TRACE(i);
            const PositionEngine engine =
                test::engineOf(withFrontSmile(positions[i], skewedSmile()));
            const std::optional<PositionAnalysis> a = analysePosition(engine, date);
            ASSERT_TRUE(a && a->probabilityOfProfit && a->expectedProfit);
            const DateTerms terms = *engine.termsAt(date);
            // At the expiry each extreme's stretch is exact: the figure is its probability.
            const bool atExpiry = sameDate(date, expiryDate(0));
            const auto inStretch = [](const ProfitExtreme& e, double x) {
                return x >= e.x && (e.endless || x <= e.xEnd) ? 1.0 : 0.0;
            };
            double wins = 0.0;
            double sum = 0.0;
            double squares = 0.0;
            double highs = 0.0;
            double lows = 0.0;
            for (const double x : prices) {
                const double profit = engine.profit(terms, x);
                wins += profit > 0.0 ? 1.0 : 0.0;
                sum += profit;
                squares += profit * profit;
                highs += inStretch(a->payoff.maxProfit, x);
                lows += inStretch(a->payoff.maxLoss, x);
            }
            const double n = static_cast<double>(kPaths);
            const double p = wins / n;
            const double mean = sum / n;
            const double meanError = std::sqrt((squares / n - mean * mean) / n);
            const double pError = std::sqrt(p * (1.0 - p) / n);
            EXPECT_NEAR(*a->probabilityOfProfit, p, 3.0 * pError);
            EXPECT_NEAR(*a->expectedProfit, mean, 3.0 * meanError);
            const auto expectStretch = [&](const std::optional<double>& figure, double count) {
                if (atExpiry && figure) {
                    const double q = count / n;
                    EXPECT_NEAR(*figure, q, 3.0 * std::sqrt(q * (1.0 - q) / n));
                }
            };
            expectStretch(a->maxProfitProbability, highs);
            expectStretch(a->maxLossProbability, lows);
            if (i == 1 && atExpiry) {
                Position flat = positions[i];
                const double F = flat.market.expiries[0].futuresPrice;
                flat.market.expiries[0].volatility = skewedSmile().volatilityAt(F, F);
                const std::optional<PositionAnalysis> lognormal =
                    analysePosition(test::engineOf(flat), date);
                EXPECT_GT(std::fabs(*lognormal->probabilityOfProfit - p), 10.0 * pError);
            }
        }
    }
}

}  // namespace
}  // namespace velmora

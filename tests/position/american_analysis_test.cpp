// The analysis of positions under the American models at a date before their expiries, held
// against the engine's own profit on a dense grid (as a chart draws it) and the law of the front
// futures price integrated afresh; the engine's values against the models' own prices.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "position/binomial_curves.h"
#include "position/dates.h"
#include "position/engine.h"
#include "position/position_analysis.h"
#include "pricing/day_count.h"
#include "pricing/pricing_model.h"
#include "support/example_engine.h"
#include "support/position_builders.h"
#include "support/same_bits.h"

namespace velmora {
namespace {

using test::call;
using test::future;
using test::put;

constexpr PricingModel kAmerican[] = {PricingModel::whaley, PricingModel::binomial};

PositionEngine withModel(const std::string& example, PricingModel model) {
    const PositionEngine engine = test::exampleEngine(example);
    Position p = engine.position();
    p.model = model;
    return test::engineOf(p);
}

// Halfway from now to the front expiry, as the window starts.
SYSTEMTIME halfway(const PositionEngine& engine) {
    const std::int64_t days = daysBetween(engine.frontExpiryDate(), engine.now());
    return *daysLater(engine.now(), days / 2);
}

// Money per unit of price over the position: what differences within rounding come to.
double size(const PositionEngine& engine) {
    double total = 0.0;
    for (const ResolvedLeg& leg : engine.legs()) {
        total +=
            std::fabs(leg.quantity) * engine.position().market.expiries[leg.expiry].futuresPrice;
    }
    return total * engine.multiplier();
}

// The profit (money) at prices e^u F_front, u from -3 to 3 in 30000 steps.
struct Dense {
    std::vector<double> xs;
    std::vector<double> profits;
};

Dense dense(const PositionEngine& engine, const DateTerms& terms) {
    Dense d;
    for (int k = 0; k <= 30000; ++k) {
        const double x = engine.frontPrice() * std::exp(-3.0 + 6.0 * k / 30000.0);
        d.xs.push_back(x);
        d.profits.push_back(engine.profit(terms, x));
    }
    return d;
}

double totalVolatility(const PositionEngine& engine, const SYSTEMTIME& date) {
    const double years = static_cast<double>(daysBetween(engine.now(), date)) * kYearsPerDay;
    return engine.frontVolatility() * std::sqrt(years);
}

double normalCdf(double z) {
    return 0.5 * std::erfc(-z / std::sqrt(2.0));
}

// P(profit > 0) and E[profit] under the lognormal law of the front price with mean F_front, by
// the dense grid: the law's mass of every interval where the profit is positive (split at the
// linear root where it changes sign), and the trapezoid rule on ln x.
struct LawFigures {
    double probabilityOfProfit = 0.0;
    double expectedProfit = 0.0;
};

LawFigures lawFigures(const PositionEngine& engine, const SYSTEMTIME& date, const Dense& d) {
    const double v = totalVolatility(engine, date);
    const double mean = std::log(engine.frontPrice()) - v * v * 0.5;
    const auto cdf = [&](double x) { return normalCdf((std::log(x) - mean) / v); };
    LawFigures f;
    for (std::size_t k = 0; k + 1 < d.xs.size(); ++k) {
        const double a = d.profits[k];
        const double b = d.profits[k + 1];
        if (a > 0.0 && b > 0.0) {
            f.probabilityOfProfit += cdf(d.xs[k + 1]) - cdf(d.xs[k]);
        } else if ((a > 0.0) != (b > 0.0)) {
            const double root = d.xs[k] + (d.xs[k + 1] - d.xs[k]) * (a / (a - b));
            f.probabilityOfProfit +=
                a > 0.0 ? cdf(root) - cdf(d.xs[k]) : cdf(d.xs[k + 1]) - cdf(root);
        }
        const double du = std::log(d.xs[k + 1] / d.xs[k]);
        const auto weighted = [&](std::size_t i) {
            const double z = (std::log(d.xs[i]) - mean) / v;
            return d.profits[i] * std::exp(-0.5 * z * z) / (v * std::sqrt(2.0 * M_PI));
        };
        f.expectedProfit += 0.5 * (weighted(k) + weighted(k + 1)) * du;
    }
    return f;
}

// Every example, under either American model, halfway to its front expiry and a week before it:
// an analysis (it was empty: "нет данных"), its break-evens where the profit changes sign, its
// extremes as high and as low as the profit goes and the profit there, and the law's figures as
// the dense grid integrates them.
TEST(AmericanAnalysis, AgreesWithTheProfitItAnalyses) {
    for (const char* example :
         {"calendar.json", "diagonal.json", "hedged-short-straddle.json", "ratio-spread.json"}) {
        for (const PricingModel model : kAmerican) {
            const PositionEngine engine = withModel(example, model);
            const SYSTEMTIME week = *daysLater(engine.frontExpiryDate(), -7);
            for (const SYSTEMTIME& date : {halfway(engine), week}) {
                SCOPED_TRACE(testing::Message() << example << ", model " << static_cast<int>(model)
                                                << ", " << isoDate(date));
                const std::optional<PositionAnalysis> a = analysePosition(engine, date);
                ASSERT_TRUE(a);
                ASSERT_FALSE(a->payoff.empty);
                ASSERT_TRUE(a->probabilityOfProfit && a->expectedProfit);
                const DateTerms terms = *engine.termsAt(date);
                const Dense d = dense(engine, terms);
                const double tolerance = 1e-6 * size(engine);

                std::vector<double> crossings;
                for (std::size_t k = 0; k + 1 < d.xs.size(); ++k) {
                    if ((d.profits[k] > 0.0) != (d.profits[k + 1] > 0.0)) {
                        crossings.push_back(d.xs[k]);
                    }
                }
                ASSERT_EQ(a->payoff.breakEvens.size(), crossings.size());
                for (std::size_t i = 0; i < crossings.size(); ++i) {
                    const double be = a->payoff.breakEvens[i];
                    EXPECT_NEAR(be, crossings[i], crossings[i] * 6.0 / 30000.0);
                    EXPECT_NEAR(engine.profit(terms, be), 0.0, tolerance) << be;
                }

                const double highest = *std::max_element(d.profits.begin(), d.profits.end());
                const double lowest = *std::min_element(d.profits.begin(), d.profits.end());
                for (const auto& [extreme, dense, sign] :
                     {std::tuple{a->payoff.maxProfit, highest, 1.0},
                      std::tuple{a->payoff.maxLoss, lowest, -1.0}}) {
                    if (extreme.unlimited) {
                        continue;
                    }
                    EXPECT_GE(sign * extreme.profit, sign * dense - tolerance);
                    EXPECT_NEAR(engine.profit(terms, extreme.x), extreme.profit, tolerance);
                }

                const LawFigures law = lawFigures(engine, date, d);
                EXPECT_NEAR(*a->probabilityOfProfit, law.probabilityOfProfit, 1e-4);
                EXPECT_NEAR(*a->expectedProfit, law.expectedProfit, 1e-5 * size(engine));
            }
        }
    }
}

// A call hedged with a short future of its expiry: under Black's model the call grows with its
// discounted futures price, so deep in the money the pair loses without end; an American call
// that deep is exercised and the pair's profit runs flat.
TEST(AmericanAnalysis, ExercisesDeepCallsBeyondItsGrid) {
    Position p = test::positionOf({call(1, 14000, 1), future(1, -1, 14300.0)});
    const SYSTEMTIME date = test::expiryDate(0);
    for (const PricingModel model :
         {PricingModel::black, PricingModel::whaley, PricingModel::binomial}) {
        p.model = model;
        const PositionAnalysis a = *analysePosition(test::engineOf(p), date);
        ASSERT_FALSE(a.payoff.empty) << static_cast<int>(model);
        EXPECT_EQ(a.payoff.maxLoss.unlimited, model == PricingModel::black)
            << static_cast<int>(model);
    }
}

// Whaley's values in a position are the model's to the bit; the tree's are the model's within
// its curve's agreement (pricing/binomial_curve.h), at every price and date, calls and puts of
// every expiry, and the curves of one date serve the next ask for the same terms.
TEST(AmericanValuation, IsTheModelsOwn) {
    Position p = test::positionOf(
        {call(0, 14000, 2), put(0, 13000, -3), call(2, 15500, 1), put(3, 16000, 1), future(1, 1)});
    p.market.expiries[2].volatility = 0.22;
    for (const PricingModel model : kAmerican) {
        p.model = model;
        const PositionEngine engine = test::engineOf(p);
        for (const SYSTEMTIME& date :
             {engine.now(), test::dateTime(2006, 5, 2, 0), test::expiryDate(1)}) {
            const DateTerms terms = *engine.termsAt(date);
            for (std::size_t i = 0; i < engine.legs().size(); ++i) {
                const ResolvedLeg& leg = engine.legs()[i];
                if (!terms.legs[i].alive) {
                    continue;
                }
                for (double F = 6000.0; F <= 30000.0; F += 1337.0) {
                    const double plain =
                        modelPrice(model, F, leg.strike, engine.rate(), terms.legs[i].years,
                                   leg.volatility, leg.isCall);
                    const double ours = engine.optionValue(i, terms.legs[i], F);
                    if (model == PricingModel::whaley) {
                        EXPECT_TRUE(test::sameBits(ours, plain)) << F;
                    } else {
                        EXPECT_NEAR(ours, plain, 1e-5 * leg.strike) << F;
                    }
                }
            }
        }
    }
    const std::size_t before = binomialCurvesMade();
    const DateTerms again = *test::engineOf(p).termsAt(test::dateTime(2006, 5, 2, 0));
    EXPECT_EQ(binomialCurvesMade(), before) << "the curves of that date were made before";
    EXPECT_TRUE(again.legs[0].tree);
}

// An entry left to the model is the leg's value on its curve: its profit now at the market's
// price is exactly 0.
TEST(AmericanValuation, LegsEnteredAtTheModelsValueHaveNoProfitNow) {
    for (const PricingModel model : kAmerican) {
        Position p = test::positionOf({call(0, 14000, 1), put(1, 13500, -2)});
        p.model = model;
        const PositionEngine engine = test::engineOf(p);
        EXPECT_EQ(engine.profit(*engine.termsAt(engine.now()), engine.frontPrice()), 0.0)
            << static_cast<int>(model);
    }
}

}  // namespace
}  // namespace velmora

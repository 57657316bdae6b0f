// Positions on smiles against the same positions on flat volatilities, timed in turn in one run
// (medians of interleaved repetitions, and their ratio): the 20-leg position's table of 100 dates
// x 1000 prices and its analysis at a new date, under sticky strike and sticky moneyness, under
// Black's model and Whaley's; under the binomial tree its table of 10 new dates x 200 prices,
// with the value curves each makes. Every expiry carries a smile whose volatility at the money is
// the expiry's own (SVI on three expiries, points on two).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "position/binomial_curves.h"
#include "position/dates.h"
#include "position/engine.h"
#include "position/position_analysis.h"
#include "position/profit_table.h"

#include "bench_position.h"
#include "bench_tables.h"
#include "side_by_side.h"

namespace {

using namespace velmora;
using bench::sliderDates;
using bench::streamedTable;

PositionEngine engineOf(const Position& p) {
    std::vector<std::u16string> messages;
    return *PositionEngine::make(p, Scenario{}, messages);
}

// A skew whose volatility at the money is `atm` over `years`: SVI or points.
Smile skew(double atm, double years, bool svi) {
    const double w0 = atm * atm * years;
    if (svi) {
        // w(0) = a + b (rho (-m) + sqrt(m^2 + s^2)) with m = 0: a = w0 - b s.
        const double b = 0.4 * w0;
        const double s = 0.2;
        return Smile::ofSvi({w0 - b * s, b, -0.6, 0.0, s}, years);
    }
    std::vector<double> k;
    std::vector<double> w;
    for (int i = -8; i <= 8; ++i) {
        const double at = 0.05 * i;
        k.push_back(at);
        w.push_back(w0 * (1.0 - 0.8 * at + 1.5 * at * at));
    }
    return Smile::ofPoints(std::move(k), std::move(w), years);
}

Position twentyLegs(PricingModel model, bool smiles, StickyRule sticky) {
    Position p = bench::twentyLegs();
    p.model = model;
    p.sticky = sticky;
    if (smiles) {
        for (std::size_t e = 0; e < p.market.expiries.size(); ++e) {
            ExpiryMarket& expiry = p.market.expiries[e];
            const double years = 0.25 * static_cast<double>(e + 1);
            expiry.smile = skew(expiry.volatility, years, e % 2 == 0);
        }
    }
    return p;
}

volatile double sink = 0.0;

// The table of 100 dates x 1000 prices.
std::function<void()> table(const PositionEngine& engine) {
    const std::vector<SYSTEMTIME> dates = evenlySpacedDates(engine, 100);
    return [&engine, dates] {
        sink = streamedTable(engine, dates, PriceGrid{8000.0, 22000.0, 1000});
    };
}

// The analysis at the next day of the slider each time.
std::function<void()> analysis(const PositionEngine& engine) {
    const std::vector<SYSTEMTIME> dates = sliderDates(engine);
    auto next = std::make_shared<std::size_t>(0);
    return [&engine, dates, next] {
        sink = analysePosition(engine, dates[(*next)++ % dates.size()])->payoff.maxLoss.profit;
    };
}

// Ten new days x 200 prices each time, with the curves the tree made for them counted.
std::function<void()> smallTable(const PositionEngine& engine, std::size_t& curves, int& runs) {
    const std::vector<SYSTEMTIME> all = sliderDates(engine);
    auto next = std::make_shared<std::size_t>(0);
    return [&engine, all, next, &curves, &runs] {
        std::vector<SYSTEMTIME> dates;
        for (int i = 0; i < 10; ++i) {
            dates.push_back(all[(*next)++ % all.size()]);
        }
        const std::size_t before = binomialCurvesMade();
        sink = streamedTable(engine, dates, PriceGrid{8000.0, 22000.0, 200});
        curves += binomialCurvesMade() - before;
        ++runs;
    };
}

}  // namespace

int main() {
    using bench::Pair;
    const auto under = [](PricingModel model, bool smiles, StickyRule sticky) {
        return engineOf(twentyLegs(model, smiles, sticky));
    };
    const PositionEngine flatBlack = under(PricingModel::black, false, StickyRule::strike);
    const PositionEngine strikeBlack = under(PricingModel::black, true, StickyRule::strike);
    const PositionEngine moneyBlack = under(PricingModel::black, true, StickyRule::moneyness);
    const PositionEngine flatWhaley = under(PricingModel::whaley, false, StickyRule::strike);
    const PositionEngine strikeWhaley = under(PricingModel::whaley, true, StickyRule::strike);
    const PositionEngine moneyWhaley = under(PricingModel::whaley, true, StickyRule::moneyness);

    std::vector<Pair> pairs;
    const auto pair = [&pairs](std::string name, std::function<void()> smiled,
                               std::function<void()> flat) {
        pairs.push_back({std::move(name), "ms", 1e6, std::move(smiled), std::move(flat), "flat"});
    };
    pair("table 100x1000 Black, sticky strike", table(strikeBlack), table(flatBlack));
    pair("table 100x1000 Black, sticky moneyness", table(moneyBlack), table(flatBlack));
    pair("table 100x1000 Whaley, sticky strike", table(strikeWhaley), table(flatWhaley));
    pair("table 100x1000 Whaley, sticky moneyness", table(moneyWhaley), table(flatWhaley));
    pair("analysis Black, sticky strike", analysis(strikeBlack), analysis(flatBlack));
    pair("analysis Black, sticky moneyness", analysis(moneyBlack), analysis(flatBlack));
    pair("analysis Whaley, sticky strike", analysis(strikeWhaley), analysis(flatWhaley));
    pair("analysis Whaley, sticky moneyness", analysis(moneyWhaley), analysis(flatWhaley));
    bench::runInterleaved(pairs, 7);
    bench::print(pairs, 42, 5);

    // The tree: its value curves are keyed by (rate, years, volatility). Flat, the legs of one
    // expiry share one volatility and so one curve a date; on a smile under sticky strike each
    // strike has its own. Under sticky moneyness no curve holds a volatility that moves with the
    // price: each price is the model's own.
    const PositionEngine flatTree = under(PricingModel::binomial, false, StickyRule::strike);
    const PositionEngine strikeTree = under(PricingModel::binomial, true, StickyRule::strike);
    std::size_t flatCurves = 0;
    std::size_t strikeCurves = 0;
    int flatRuns = 0;
    int strikeRuns = 0;
    std::vector<Pair> tree;
    tree.push_back({"table 10x200 tree, sticky strike", "ms", 1e6,
                    smallTable(strikeTree, strikeCurves, strikeRuns),
                    smallTable(flatTree, flatCurves, flatRuns), "flat"});
    bench::runInterleaved(tree, 5);
    bench::print(tree, 42, 5);
    std::printf("curves made per table of 10 dates: flat %.1f, sticky strike %.1f\n",
                static_cast<double>(flatCurves) / flatRuns,
                static_cast<double>(strikeCurves) / strikeRuns);

    const PositionEngine moneyTree = under(PricingModel::binomial, true, StickyRule::moneyness);
    std::vector<Pair> moving;
    const std::vector<SYSTEMTIME> one = {sliderDates(moneyTree)[3]};
    std::size_t moneyCurves = 0;
    moving.push_back({"table 1x200 tree, sticky moneyness", "ms", 1e6,
                      [&] {
                          const std::size_t before = binomialCurvesMade();
                          sink = streamedTable(moneyTree, one, PriceGrid{8000.0, 22000.0, 200});
                          moneyCurves += binomialCurvesMade() - before;
                      },
                      [&] {
                          sink = streamedTable(flatTree, one, PriceGrid{8000.0, 22000.0, 200});
                      },
                      "flat, its curves kept"});
    bench::runInterleaved(moving, 3);
    bench::print(moving, 42, 21);
    std::printf("curves made under sticky moneyness: %zu\n", moneyCurves);
    return 0;
}

// Speed of the strategy analysis: a condor's analysis at expiry, at a date before it on a
// 100000-strike grid (a million points) and its probability of profit; one implied volatility.
#include <benchmark/benchmark.h>

#include "inputs/calc_params.h"
#include "platform/clock.h"
#include "pricing/black.h"
#include "pricing/day_count.h"
#include "strategy/analysis.h"
#include "strategy/builders.h"
#include "strategy/combination.h"
#include "strategy/payoff_curve.h"

namespace {

using namespace velmora;

constexpr SYSTEMTIME kToday{2006, 3, 0, 14};
constexpr SYSTEMTIME kDate{2006, 5, 0, 13};  // 30 days before the expiry
constexpr SYSTEMTIME kExpiry{2006, 6, 0, 12};

void BM_AnalyseCondor(benchmark::State& state) {
    const auto strikeCount = static_cast<std::int32_t>(state.range(0));
    setFixedLocalNow(kToday);
    // A price far from 0 leaves room below the grid for 100000 strikes.
    const std::int32_t price = strikeCount > 50 ? 2000000000 : 14300;
    calcParams() = CalcParams{price, 0.07, 0.3, 1000, strikeCount, 90 * kYearsPerDay, kExpiry};
    buildCondor(false, true);
    theCombination.calcDate = kDate;
    buildCurve(theCombination);
    for (auto _ : state) {
        StrategyAnalysis a = analyseStrategy(theCombination);
        benchmark::DoNotOptimize(a);
    }
    state.counters["points"] = static_cast<double>(theCombination.curve().size());
}
BENCHMARK(BM_AnalyseCondor)->Arg(50)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ImpliedVolatilityAtTheMoney(benchmark::State& state) {
    double price = blackPrice(14300.0, 14300.0, 0.07, 0.25, 0.3, 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(price);
        benchmark::DoNotOptimize(impliedVolatility(14300.0, 14300.0, 0.07, 0.25, price, 1));
    }
}
BENCHMARK(BM_ImpliedVolatilityAtTheMoney)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();

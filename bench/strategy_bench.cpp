// Speed of rebuilding a combination's payoff: refresh of a bought condor, and the curve at a date
// before the expiry (every point priced with the Black model).
#include <benchmark/benchmark.h>

#include "bench_setup.h"
#include "strategy/combination.h"
#include "strategy/payoff_curve.h"

namespace {

using namespace velmora;

void BM_RefreshCondor(benchmark::State& state) {
    setUpCondor(static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state) {
        refresh(theCombination);
        benchmark::DoNotOptimize(theCombination.curve().data());
    }
    state.counters["points"] = static_cast<double>(theCombination.curve().size());
}
BENCHMARK(BM_RefreshCondor)->Arg(50)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_CurveBeforeExpiry(benchmark::State& state) {
    setUpCondor(static_cast<std::int32_t>(state.range(0)));
    theCombination.calcDate = benchDate(2006, 5, 13);
    for (auto _ : state) {
        buildCurve(theCombination);
        benchmark::DoNotOptimize(theCombination.curve().data());
    }
    state.counters["points"] = static_cast<double>(theCombination.curve().size());
}
BENCHMARK(BM_CurveBeforeExpiry)->Arg(50)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// Speed of rebuilding a combination's payoff: refresh of a bought condor, and the curve at a date
// before the expiry (every point priced with the Black model).
#include <benchmark/benchmark.h>

#include "inputs/calc_params.h"
#include "platform/clock.h"
#include "strategy/builders.h"
#include "strategy/combination.h"
#include "strategy/payoff_curve.h"

namespace {

using namespace velmora;

SYSTEMTIME date(int y, int m, int d) {
    SYSTEMTIME t;
    t.year = static_cast<std::uint16_t>(y);
    t.month = static_cast<std::uint16_t>(m);
    t.day = static_cast<std::uint16_t>(d);
    return t;
}

void setUp(std::int32_t strikeCount) {
    setFixedLocalNow(date(2006, 3, 14));
    CalcParams& p = calcParams();
    p.price = strikeCount > 50 ? 2000000000 : 14300;
    p.rate = 0.07;
    p.volatility = 0.3;
    p.strikeStep = 1000;
    p.strikeCount = strikeCount;
    p.expiryDate = date(2006, 6, 12);
    p.yearsToExpiry = 90 * 0.0027397260273972603;
    buildCondor(false, true);
}

void BM_RefreshCondor(benchmark::State& state) {
    setUp(static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state) {
        refresh(theCombination);
        benchmark::DoNotOptimize(theCombination.curve().data());
    }
    state.counters["points"] = static_cast<double>(theCombination.curve().size());
}
BENCHMARK(BM_RefreshCondor)->Arg(50)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_CurveBeforeExpiry(benchmark::State& state) {
    setUp(static_cast<std::int32_t>(state.range(0)));
    theCombination.calcDate = date(2006, 5, 13);
    for (auto _ : state) {
        buildCurve(theCombination);
        benchmark::DoNotOptimize(theCombination.curve().data());
    }
    state.counters["points"] = static_cast<double>(theCombination.curve().size());
}
BENCHMARK(BM_CurveBeforeExpiry)->Arg(50)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

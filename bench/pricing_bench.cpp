// Speed of the pricing engine and of the results grid (50 strikes, calls and puts).
#include <benchmark/benchmark.h>

#include "pricing/black.h"

namespace {

using velmora::blackGreeks;
using velmora::blackPrice;
using velmora::GreekSet;

void BM_BlackPrice(benchmark::State& state) {
    double K = 14000.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(blackPrice(14300.0, K, 0.07, 0.25, 0.3, 1));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BlackPrice);

void BM_BlackGreeks(benchmark::State& state) {
    GreekSet g;
    for (auto _ : state) {
        benchmark::DoNotOptimize(blackGreeks(14300.0, 14000.0, 0.07, 0.25, 0.3, 1, g));
        benchmark::DoNotOptimize(g);
    }
}
BENCHMARK(BM_BlackGreeks);

// Fair values of calls and puts and greeks of calls and puts on a 50-strike grid.
void BM_Grid50PricesAndGreeks(benchmark::State& state) {
    GreekSet g;
    for (auto _ : state) {
        double sum = 0.0;
        for (int i = 0; i < 50; ++i) {
            const double K = 1000.0 + 1000.0 * i;
            sum += blackPrice(14300.0, K, 0.07, 0.25, 0.3, 1);
            sum += blackPrice(14300.0, K, 0.07, 0.25, 0.3, 0);
            blackGreeks(14300.0, K, 0.07, 0.25, 0.3, 1, g);
            sum += g.delta;
            blackGreeks(14300.0, K, 0.07, 0.25, 0.3, 0, g);
            sum += g.delta;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_Grid50PricesAndGreeks)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
